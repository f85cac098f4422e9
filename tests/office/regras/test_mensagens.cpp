// The message store: sending (to a list, to every user, to nobody), the six
// folders seen by sender and recipient, marking read, deleting, and the
// report connection reaching the messages.
#include <QDateTime>
#include "core/estado.h"
#include "core/mensagens.h"
#include "office/regras/mensagens.h"
#include "platform/db/recordset.h"
#include "platform/db/schema.h"
#include "support/testsupport.h"
#include "platform/db/donos.h"
#include "support/escrita_de_teste.h"

using namespace orv;
using namespace orv::office;

namespace {

// Fixture with two databases: the users are in g().conexao, the messages in msn. Names link the
// two, and a recipient need not exist as a user.
class MensagensTest : public test::DataFolderTest {
protected:
    // The base SetUp comes first because it prepares the data folder whose path is used to open
    // the message store.
    void SetUp() override {
        const orv::db::EscopoDeTeste escopo_de_teste("fixture: SetUp");
        DataFolderTest::SetUp();
        msn = abre_banco_mensagens(g().caminho_dados);
        // "bruno" is in lower case among upper-case names so that the tests can show where case
        // matters in matching and in sorting.
        for (const char* u : {"ANA", "bruno", "CARLA"})
            g().conexao.execute(QStringLiteral("INSERT INTO USUARIO (USUARIO, SENHA) VALUES (?, '')"),
                                {QString::fromLatin1(u)});
    }
    // The subjects of folder `chave` as `usuario` sees it, in folder order.
    QStringList assuntos(const QString& chave, const QString& usuario) {
        // Runs the folder's query as built, without sorting. A subject sent to two people appears
        // twice in the sender's folders, because each recipient has a row.
        const PastaMensagens p = pasta_mensagens(chave, usuario);
        QStringList r;
        db::Recordset rs = msn.open(p.sql, p.parametros);
        for (; !rs.Eof(); rs.MoveNext()) r << rs.text(QStringLiteral("assunto"));
        return r;
    }
    // Subject and recipient together pick out one row. The subject alone would not, since a send
    // writes the same subject once per recipient.
    qint64 id_de(const QString& assunto, const QString& para) {
        return msn.scalar(QStringLiteral("SELECT IDMSN FROM MSNINT WHERE assunto = ? AND para = ?"), {assunto, para})
            .toLongLong();
    }
    // The blanks around the text and after the priority are there to be tested: the first must
    // survive the send, the second must not.
    static NovaMensagem msg(const char* de, const char* assunto) {
        return {QString::fromUtf8(de), QString::fromUtf8(assunto), QStringLiteral(" linha 1\nlinha 2 "),
                QStringLiteral("Alta ")};
    }
    // Stays open for the whole test. The helpers and most sends use it, while the unread check and
    // the report query reach the messages by other ways.
    db::Connection msn;
};

TEST_F(MensagensTest, SendingWritesOneRowPerRecipientInOneMoment) {
    // A fixed moment with 59 seconds: it is stored as 09:07:00, so the seconds are cut off and not
    // rounded up to 09:08.
    const QDateTime t(QDate(2026, 3, 4), QTime(9, 7, 59));
    // The blanks around sender, subject and first recipient must be gone from the stored rows.
    // "fulano" is not a user and gets a row all the same.
    envia_mensagem(msn, msg(" ANA ", " Reunião "), {QStringLiteral(" bruno "), QStringLiteral("CARLA"),
                                                    QStringLiteral("fulano")}, t);
    // Ordering by number lets the recipients be compared, further down, in the order they were
    // passed.
    db::Recordset rs = msn.open(QStringLiteral("SELECT * FROM MSNINT ORDER BY IDMSN"));
    ASSERT_EQ(rs.RecordCount(), 3);
    QStringList para;
    for (; !rs.Eof(); rs.MoveNext()) {
        para << rs.text(QStringLiteral("para"));
        EXPECT_EQ(rs.text(QStringLiteral("de")), QStringLiteral("ANA"));
        EXPECT_EQ(rs.text(QStringLiteral("assunto")), QStringLiteral("Reunião"));
        EXPECT_EQ(rs.text(QStringLiteral("texto")), QStringLiteral(" linha 1\nlinha 2 "));   // as typed
        EXPECT_EQ(rs.text(QStringLiteral("prioridade")), QStringLiteral("Alta"));
        EXPECT_EQ(rs.text(QStringLiteral("lido")), QStringLiteral("Não"));
        EXPECT_EQ(rs.text(QStringLiteral("data")), QStringLiteral("2026-03-04 09:07:00"));
        // The whole moment is in "data", so HORA stays null.
        EXPECT_TRUE(rs.isNull(QStringLiteral("HORA")));
    }
    EXPECT_EQ(para, (QStringList{"bruno", "CARLA", "fulano"}));
    // The stored ISO form becomes day/month/year without seconds, text already in that form comes
    // back unchanged, and text that is no date gives a single blank.
    EXPECT_EQ(mostra_data_mensagem(QStringLiteral("2026-03-04 09:07:00")), QStringLiteral("04/03/2026 09:07"));
    EXPECT_EQ(mostra_data_mensagem(QStringLiteral("04/03/2026 09:07")), QStringLiteral("04/03/2026 09:07"));
    EXPECT_EQ(mostra_data_mensagem(QStringLiteral("ontem")), QStringLiteral(" "));
}

TEST_F(MensagensTest, RecipientsOfASend) {
    // "TODOS" in any case means every user, the sender included, by name.
    const QStringList todos = {"ANA", "bruno", "CARLA", "SUPERVISOR"};
    // SetUp doesn't insert SUPERVISOR, who comes with the data folder. "bruno" between ANA and
    // CARLA shows that the order ignores case; sorted by character code he would come last.
    EXPECT_EQ(destinatarios_envio(g().conexao, {}, QStringLiteral("todos")), todos);
    EXPECT_EQ(destinatarios_envio(g().conexao, {}, QStringLiteral(" TODOS ")), todos);
    // A list already filled wins over the typed box.
    EXPECT_EQ(destinatarios_envio(g().conexao, {QStringLiteral("ANA"), QStringLiteral("bruno")},
                                  QStringLiteral("CARLA")),
              (QStringList{"ANA", "bruno"}));
    // A typed name that belongs to no user is taken as it is, only trimmed.
    EXPECT_EQ(destinatarios_envio(g().conexao, {}, QStringLiteral("  x  ")), QStringList{"x"});
    // A blank box gives an empty list, which is just what envia_mensagem refuses below.
    EXPECT_TRUE(destinatarios_envio(g().conexao, {}, QStringLiteral("   ")).isEmpty());
    // Sending to nobody writes nothing.
    EXPECT_THROW(envia_mensagem(msn, msg("ANA", "nada"), {}), std::invalid_argument);
    EXPECT_EQ(msn.scalar(QStringLiteral("SELECT COUNT(*) FROM MSNINT")).toInt(), 0);
}

TEST_F(MensagensTest, FoldersFollowReadAndDeleteForBothSides) {
    // The three sends make four rows: m1 for bruno and CARLA on 2 January, m2 on 10 January and m3
    // on 1 February. The fixed dates make the folder order predictable.
    envia_mensagem(msn, msg("ANA", "m1"), {QStringLiteral("bruno"), QStringLiteral("CARLA")},
                   QDateTime(QDate(2026, 1, 2), QTime(8, 0)));
    envia_mensagem(msn, msg("CARLA", "m2"), {QStringLiteral("bruno")}, QDateTime(QDate(2026, 1, 10), QTime(8, 0)));
    envia_mensagem(msn, msg("ANA", "m3"), {QStringLiteral("fulano")}, QDateTime(QDate(2026, 2, 1), QTime(8, 0)));

    // Newest first by date (the ISO text sorts 10/01 after 02/01 and 01/02 last).
    EXPECT_EQ(assuntos(QStringLiteral("Recebidasnaolidas"), QStringLiteral("BRUNO")), (QStringList{"m2", "m1"}));
    // m1 is listed twice because ANA sent it to two people, and each row can be read or deleted
    // separately.
    EXPECT_EQ(assuntos(QStringLiteral("Enviadastodas"), QStringLiteral("ANA")), (QStringList{"m3", "m1", "m1"}));
    // The opening list: unread received, highest number first.
    EXPECT_EQ(assuntos(QString(), QStringLiteral("bruno ")), (QStringList{"m2", "m1"}));

    // The sender marks bruno's copy of m1 read from "Enviadas Não Lidas ".
    marca_lida(msn, id_de(QStringLiteral("m1"), QStringLiteral("bruno")));
    // Sender and recipient look at the same row, so one mark moves m1 from unread to read in
    // bruno's folders and in ANA's.
    EXPECT_EQ(assuntos(QStringLiteral("Recebidasnaolidas"), QStringLiteral("bruno")), QStringList{"m2"});
    EXPECT_EQ(assuntos(QStringLiteral("Recebidaslidas"), QStringLiteral("bruno")), QStringList{"m1"});
    EXPECT_EQ(assuntos(QStringLiteral("Enviadaslidas"), QStringLiteral("ANA")), QStringList{"m1"});
    // m1 is still here through CARLA's row, while bruno's row has moved to "Enviadaslidas".
    EXPECT_EQ(assuntos(QStringLiteral("Enviadasnaolidas"), QStringLiteral("ANA")), (QStringList{"m3", "m1"}));
    // CARLA's copy is still unread; marking twice keeps "Sim".
    EXPECT_EQ(assuntos(QStringLiteral("Recebidasnaolidas"), QStringLiteral("CARLA")), QStringList{"m1"});
    marca_lida(msn, id_de(QStringLiteral("m1"), QStringLiteral("bruno")));
    EXPECT_EQ(assuntos(QStringLiteral("Recebidaslidas"), QStringLiteral("bruno")), QStringList{"m1"});

    // Deleting one row of m1 leaves the other.
    exclui_mensagem(msn, id_de(QStringLiteral("m1"), QStringLiteral("CARLA")));
    // Deleting takes the row from both sides: CARLA no longer receives m1, and it is gone from
    // ANA's unread list checked below.
    EXPECT_TRUE(assuntos(QStringLiteral("Recebidastodas"), QStringLiteral("CARLA")).isEmpty());
    // The "todas" folder takes read and unread together: m2 is still unread, m1 already read.
    EXPECT_EQ(assuntos(QStringLiteral("Recebidastodas"), QStringLiteral("bruno")), (QStringList{"m2", "m1"}));
    // A recipient who is no user: nobody receives it, the sender sees it.
    EXPECT_EQ(assuntos(QStringLiteral("Enviadasnaolidas"), QStringLiteral("ANA")), QStringList{"m3"});

    // An unknown folder key throws instead of falling back to some folder.
    EXPECT_THROW(pasta_mensagens(QStringLiteral("Lixeira"), QStringLiteral("ANA")), std::invalid_argument);
}

TEST_F(MensagensTest, UnreadCheckAnnouncesOnlyANewerMessage) {
    // The trailing blank is deliberate: the check must still find messages addressed to "bruno".
    const QString usuario = QStringLiteral("bruno ");
    // The same object goes into every call, since it carries what was already announced from one
    // check to the next. A fresh one would announce the old messages again.
    core::AvisoMensagens aviso;
    EXPECT_EQ(core::verifica_mensagens(usuario, aviso), QStringLiteral("Não"));
    envia_mensagem(msn, msg("ANA", "a"), {QStringLiteral("bruno")});
    envia_mensagem(msn, msg("ANA", "b"), {QStringLiteral("bruno")});
    EXPECT_EQ(core::verifica_mensagens(usuario, aviso), QStringLiteral("Sim"));
    EXPECT_EQ(aviso.qtd_mensagens, 2);
    EXPECT_EQ(core::verifica_mensagens(usuario, aviso), QStringLiteral("Não"));   // already announced
    envia_mensagem(msn, msg("ANA", "c"), {QStringLiteral("bruno")});
    EXPECT_EQ(core::verifica_mensagens(usuario, aviso), QStringLiteral("Sim"));
    // The count covers all unread messages, a, b and c, although only c is new since the last
    // announcement.
    EXPECT_EQ(aviso.qtd_mensagens, 3);
}

TEST_F(MensagensTest, ReportConnectionReadsTheAttachedMessages) {
    envia_mensagem(msn, msg("ANA", "relatório"), {QStringLiteral("SUPERVISOR")});
    // Attaching must come before the query, because the table name MSNBD.MSNINT exists on this
    // connection only from then on.
    anexa_banco_mensagens(g().conexao_aux, g().caminho_dados);
    anexa_banco_mensagens(g().conexao_aux, g().caminho_dados);   // a second time does nothing
    // The third argument replaces the table name, so the same folder rules serve the connection on
    // which the messages are merely attached.
    const PastaMensagens p =
        pasta_mensagens(QStringLiteral("Recebidastodas"), QStringLiteral("SUPERVISOR"), QStringLiteral("MSNBD.MSNINT"));
    db::Recordset rs = g().conexao_aux.open(p.sql, p.parametros);
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.text(QStringLiteral("assunto")), QStringLiteral("relatório"));
}

TEST_F(MensagensTest, UpgradeTurnsOlderTextMomentsIntoIso) {
    // A store written before the moments were ISO text.
    msn.execute(QStringLiteral("INSERT INTO MSNINT (de, para, data) VALUES ('A', 'B', '05/01/2026 14:30')"));
    // A moment that cannot be read as a date, to show what the upgrade does with text it can't
    // convert.
    msn.execute(QStringLiteral("INSERT INTO MSNINT (de, para, data) VALUES ('A', 'B', 'ontem')"));
    // Sets the recorded version back so that apply sees an older store. Without this the store
    // would count as up to date and the rows would stay as they are.
    msn.execute(QStringLiteral("UPDATE versao_esquema SET versao = 1 WHERE arquivo = '010-msnint.sql'"));
    db::schema::apply(msn, QStringLiteral("MSNBD"));
    // Day comes before month: 05/01 is 5 January. The missing seconds become 00. Numbers 1 and 2
    // hold because the store was empty before these two inserts.
    EXPECT_EQ(msn.scalar(QStringLiteral("SELECT data FROM MSNINT WHERE IDMSN = 1")).toString(),
              QStringLiteral("2026-01-05 14:30:00"));
    // Unreadable text is kept as it was, so the upgrade loses nothing.
    EXPECT_EQ(msn.scalar(QStringLiteral("SELECT data FROM MSNINT WHERE IDMSN = 2")).toString(), QStringLiteral("ontem"));
}

} // namespace
