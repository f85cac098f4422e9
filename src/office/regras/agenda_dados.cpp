/*
 * Converts the agenda's options and events to and from byte images and moves them between
 * AgendaState and the two files. Escrita and Leitura mirror each other, and the images carry no
 * field tags, so each Put function and its Get partner must handle the same fields in the same
 * order. LoadAgenda fills the state from the files, or resets it and writes it back through
 * SaveAgenda when a file is missing or empty. Failed writes are reported through return values
 * only.
 */
#include "office/regras/agenda_dados.h"
#include <QDir>
#include <QFileInfo>
#include "platform/texto/arquivotexto.h"

namespace orv::office {

namespace {

// Writer of the agenda's binary encodings.
class Escrita {
public:
    void byte(uint8_t v) { m_dados.append(char(v)); }
    // Low byte first: 300 (0x012C) is written as 2C 01. Going through the unsigned type gives
    // negative values their two's complement bytes, so -1 becomes FF FF.
    void inteiro(int16_t v) {
        const auto u = uint16_t(v);
        byte(uint8_t(u & 0xFF));
        byte(uint8_t(u >> 8));
    }
    void longo(int32_t v) {
        const auto u = uint32_t(v);
        for (int i = 0; i < 4; ++i) byte(uint8_t((u >> (8 * i)) & 0xFF));
    }
    // True is written as 0, false as 1.
    void logico(bool v) { byte(v ? 0 : 1); }
    // Takes one byte per character plus the ending 0, so "Março" occupies 6 bytes. The cut at
    // 32767 characters bounds the length.
    void texto(const QString& t) {
        QByteArray b = texto::paraWindows1252(t.left(32767));
        // A 0 byte inside would end the text early on reading.
        b.replace('\0', '?');
        m_dados.append(b);
        m_dados.append('\0');
    }
    // With comFrente false the group takes 5 bytes instead of 9; the reading side has to pass the
    // same flag or everything after it shifts.
    void grupo(const GrupoCor& g, bool comFrente = true) {
        logico(g.Default);
        longo(g.Back);
        if (comFrente) longo(g.Fore);
    }
    const QByteArray& dados() const { return m_dados; }

private:
    QByteArray m_dados;
};

// Reader: past the end every byte reads as 0.
class Leitura {
public:
    explicit Leitura(const QByteArray& d) : m_d(d) {}
    // The position stops at the end, so a truncated image can be read on without going out of
    // bounds.
    uint8_t byte() { return m_pos < m_d.size() ? uint8_t(m_d[m_pos++]) : 0; }
    int16_t inteiro() {
        // Two statements fix the order of the reads; inside one expression the compiler could take
        // the high byte first.
        const uint16_t lo = byte();
        const uint16_t hi = byte();
        return int16_t(uint16_t(lo | (hi << 8)));
    }
    int32_t longo() {
        uint32_t u = 0;
        for (int i = 0; i < 4; ++i) u |= uint32_t(byte()) << (8 * i);
        return int32_t(u);
    }
    bool logico() { return byte() == 0; }
    QString texto() {
        if (m_pos >= m_d.size()) return {};
        // Without a closing 0 the text runs to the end of the data; otherwise the position moves
        // past the 0 to the next field.
        const qsizetype fim = m_d.indexOf('\0', m_pos);
        const qsizetype ate = fim < 0 ? m_d.size() : fim;
        const QString t = texto::deWindows1252(m_d.mid(m_pos, ate - m_pos));
        m_pos = fim < 0 ? m_d.size() : fim + 1;
        return t;
    }
    GrupoCor grupo(bool comFrente = true) {
        GrupoCor g;
        g.Default = logico();
        g.Back = longo();
        if (comFrente) g.Fore = longo();
        return g;
    }

private:
    // Only a reference: the byte array has to outlive the reader.
    const QByteArray& m_d;
    qsizetype m_pos = 0;
};

// An event with two empty texts takes 22 bytes: 17 before the texts, one ending 0 for each text, 3
// after them.
void put_event(Escrita& w, const AgendaEvent& e) {
    w.logico(e.ByDOW);
    w.inteiro(e.DOW);
    w.inteiro(e.Week);
    w.inteiro(e.Month);
    w.inteiro(e.Day);
    w.longo(e.Year);
    w.logico(e.Annually);
    w.logico(e.Weekly);
    w.logico(e.Monthly);
    w.logico(e.Once);
    w.texto(e.Title);
    w.texto(e.Description);
    w.logico(e.Alert);
    w.inteiro(e.AlertDays);
}

AgendaEvent get_event(Leitura& r) {
    AgendaEvent e;
    e.ByDOW = r.logico();
    e.DOW = r.inteiro();
    e.Week = r.inteiro();
    e.Month = r.inteiro();
    e.Day = r.inteiro();
    e.Year = r.longo();
    e.Annually = r.logico();
    e.Weekly = r.logico();
    e.Monthly = r.logico();
    e.Once = r.logico();
    e.Title = r.texto();
    e.Description = r.texto();
    e.Alert = r.logico();
    e.AlertDays = r.inteiro();
    return e;
}

// Missing or 0 bytes long.
bool arquivo_vazio(const QString& caminho) {
    const QFileInfo fi(caminho);
    return !fi.exists() || fi.size() == 0;
}

QByteArray le_arquivo(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

// A file that acha_arquivo does not find gets the plain path in the folder, so that saving can
// create it.
QString caminho(const QString& pasta, const char* nome) {
    const QString achado = texto::acha_arquivo(pasta, QString::fromLatin1(nome));
    return achado.isEmpty() ? QDir(pasta).filePath(QString::fromLatin1(nome)) : achado;
}

} // namespace

const std::array<QString, 12>& nomes_meses() {
    static const std::array<QString, 12> n = {
        QStringLiteral("Janeiro"), QStringLiteral("Fevereiro"), QStringLiteral("Março"),
        QStringLiteral("Abril"),   QStringLiteral("Maio"),      QStringLiteral("Junho"),
        QStringLiteral("Julho"),   QStringLiteral("Agosto"),    QStringLiteral("Setembro"),
        QStringLiteral("Outubro"), QStringLiteral("Novembro"),  QStringLiteral("Dezembro")};
    return n;
}

AgendaOptions opcoes_padrao() {
    AgendaOptions o;
    o.MonthDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    o.MonthNames = nomes_meses();
    // System colours have the top bit set and are therefore negative as int32_t; the cast from
    // unsigned keeps the bit pattern.
    o.Today = {true, int32_t(0x80000002u), int32_t(0x80000009u)};
    o.Neutral = {true, int32_t(0x80000003u), 0};
    o.Regular = {true, 0xFFFFFF, 0};
    o.Title = {true, int32_t(0x8000000Fu), int32_t(0x80000012u)};
    o.WeekDays = {true, int32_t(0x8000000Fu), int32_t(0x80000012u)};
    o.HighlightSpecial = false;
    o.Important = {true, 0xFF, 0};
    o.Weekend = {true, 0xFF00FF, 0};
    o.AskQuit = false;
    o.OnceAction = 1;
    o.CheckTwice = true;
    o.ShowTips = true;
    return o;
}

AgendaEvent EmptyEvent() {
    return AgendaEvent{};
}

void ResetOptions(AgendaState& s, const QDateTime& agora) {
    s.Options = opcoes_padrao();
    // LastCheck becomes the present moment, yet the scan still runs today because the defaults set
    // CheckTwice.
    s.LastCheck = texto_data_hora(agora);
}

void ResetEvents(AgendaState& s) {
    s.EventList = {EmptyEvent()};
}

QString texto_data_hora(const QDateTime& t) {
    return t.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

QDateTime le_data_hora_agenda(const QString& texto) {
    const QString t = texto.trimmed();
    QDateTime d = QDateTime::fromString(t, Qt::ISODate);
    if (d.isValid()) return d;
    // Day comes before month: "3/4/2000" is 3 April.
    for (const char* f : {"d/M/yyyy H:mm:ss", "d/M/yyyy H:mm", "d/M/yyyy"}) {
        d = QDateTime::fromString(t, QString::fromLatin1(f));
        if (d.isValid()) return d;
    }
    return {};
}

QByteArray PutOptions(const AgendaOptions& o) {
    Escrita w;
    for (int m = 0; m < 12; ++m) {
        w.inteiro(o.MonthDays[m]);
        w.texto(o.MonthNames[m]);
    }
    w.grupo(o.Today);
    w.grupo(o.Neutral, false);
    w.grupo(o.Regular);
    w.grupo(o.Title);
    w.grupo(o.WeekDays);
    w.logico(o.HighlightSpecial);
    w.grupo(o.Important);
    w.grupo(o.Weekend);
    w.logico(o.AskQuit);
    w.byte(o.OnceAction);
    w.logico(o.CheckTwice);
    w.logico(o.ShowTips);
    return w.dados();
}

AgendaOptions GetOptions(const QByteArray& dados) {
    Leitura r(dados);
    AgendaOptions o;
    for (int m = 0; m < 12; ++m) {
        o.MonthDays[m] = r.inteiro();
        o.MonthNames[m] = r.texto();
    }
    o.Today = r.grupo();
    o.Neutral = r.grupo(false);
    o.Regular = r.grupo();
    o.Title = r.grupo();
    o.WeekDays = r.grupo();
    o.HighlightSpecial = r.logico();
    o.Important = r.grupo();
    o.Weekend = r.grupo();
    o.AskQuit = r.logico();
    o.OnceAction = r.byte();
    o.CheckTwice = r.logico();
    o.ShowTips = r.logico();
    return o;
}

QByteArray PutEvents(const QList<AgendaEvent>& eventos) {
    Escrita w;
    const QList<AgendaEvent> lista = eventos.isEmpty() ? QList<AgendaEvent>{EmptyEvent()} : eventos;
    // Stores the highest index, not the count: three events give 2.
    w.inteiro(int16_t(lista.size() - 1));
    for (const AgendaEvent& e : lista) put_event(w, e);
    return w.dados();
}

QList<AgendaEvent> GetEvents(const QByteArray& dados) {
    Leitura r(dados);
    const int16_t max = r.inteiro();
    if (max < 0) return {EmptyEvent()};
    QList<AgendaEvent> lista;
    lista.reserve(max + 1);
    // The counter is an int because max can be 32767, which an int16_t counter could not pass.
    // Records beyond the end of the data come out with zero numbers, true flags and empty texts.
    for (int i = 0; i <= max; ++i) lista.append(get_event(r));
    return lista;
}

CargaAgenda LoadAgenda(AgendaState& s, const QString& pasta, int codigo, const QString& la,
                       const QDateTime& agora) {
    CargaAgenda c;
    const QString opcoes = caminho(pasta, kArquivoOpcoes);
    const QString eventos = caminho(pasta, kArquivoEventos);
    if (codigo == 0 || codigo == 1) {
        if (arquivo_vazio(opcoes)) {
            ResetOptions(s, agora);
            if (!SaveAgenda(s, pasta, 1)) c.falha_gravacao = true;
            // Rebuilding the options also rebuilds an absent Events.dat, even with code 1. With
            // code 0 the block below then finds that file filled, so eventos_ausentes stays false
            // unless the write failed.
            if (arquivo_vazio(eventos)) {
                ResetEvents(s);
                if (!SaveAgenda(s, pasta, 2)) c.falha_gravacao = true;
            }
        } else {
            s.Options = GetOptions(le_arquivo(opcoes));
            s.LastCheck = la.isEmpty() ? texto_data_hora(agora) : la;
        }
    }
    if (codigo == 0 || codigo == 2) {
        if (arquivo_vazio(eventos)) {
            c.eventos_ausentes = true;
            ResetEvents(s);
            if (!SaveAgenda(s, pasta, 2)) c.falha_gravacao = true;
        } else {
            s.EventList = GetEvents(le_arquivo(eventos));
        }
    }
    return c;
}

bool SaveAgenda(const AgendaState& s, const QString& pasta, int codigo) {
    // Each write comes before `&& ok`, so a failure on Options.dat does not keep Events.dat from
    // being written.
    bool ok = true;
    if (codigo == 0 || codigo == 1)
        ok = texto::grava_arquivo(caminho(pasta, kArquivoOpcoes), PutOptions(s.Options)) && ok;
    if (codigo == 0 || codigo == 2)
        ok = texto::grava_arquivo(caminho(pasta, kArquivoEventos), PutEvents(s.EventList)) && ok;
    return ok;
}

} // namespace orv::office
