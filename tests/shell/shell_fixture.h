#pragma once
// Shared fixture of the main-window tests: a data folder with the delivered
// databases, the end of the program recorded instead of carried out, and
// stand-in windows for the windows the menus open, recording how each was
// shown.
#include <QLineEdit>
#include <QLabel>
#include <QString>
#include <initializer_list>
#include <vector>
#include "platform/ui/form.h"
#include "support/recording_desktop.h"
#include "support/testsupport.h"

namespace orv::test {

// A stand-in window with the controls the main window's commands touch.
class JanelaFalsa : public ui::Form {
    Q_OBJECT
public:
    explicit JanelaFalsa(const QString& nome);
    QLineEdit* txtusuario;
    QLineEdit* txtsenha;
    QLabel* Label1;
    QLabel* Label2;
    QLineEdit* Text1_0;
    QLineEdit* Text1_1;
    QLabel* lblTexto;
    QWidget* Frame1;
    QWidget* Frame2;
};

// A window whose closing refuses while `recusa` is set (a transfer that is
// running): the program cannot end through it.
class JanelaQueRecusa : public ui::Form {
    Q_OBJECT
public:
    JanelaQueRecusa() : ui::Form(QStringLiteral("JanelaQueRecusa")) {}
    bool Form_QueryUnload() override { return !recusa; }
    bool recusa = true;
};

// A window whose closing step leaves the file `arquivo` behind.
class JanelaQueAnota : public ui::Form {
    Q_OBJECT
public:
    explicit JanelaQueAnota(const QString& arquivo) : ui::Form(QStringLiteral("JanelaQueAnota")), m_arquivo(arquivo) {}
    void Form_Unload() override;

private:
    QString m_arquivo;
};

struct Exibicao {
    QString janela;
    bool modal;
    bool filha;
};

// How the stand-ins were shown, in order (cleared by the fixture).
std::vector<Exibicao>& exibicoes();

// Replaces the window `nome` in the registry by a stand-in.
void substitui_janela(const QString& nome);
// Replaces every window the menu table and the shell's commands open.
void substitui_janelas_do_menu();

class ShellTest : public DataFolderTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Adds a user with the given rights set (-1) and every other right 0.
    void cria_usuario(const QString& nome, std::initializer_list<const char*> direitos = {},
                      const QVariant& administrador = 0);
    void entra_como(const QString& nome);
    // Runs `sql` on the shared connection.
    void executa(const QString& sql, const QVariantList& params = {});
    qint64 conta(const QString& sql, const QVariantList& params = {});
    // The agenda's month window open on a new event `titulo`, added as the
    // event wizards add it and not yet stored.
    void abre_agenda_com_evento(const QString& titulo);
    // The titles stored in Events.dat of the program's folder.
    QStringList eventos_gravados() const;

    // Whether the backup library is in the program's folder (the backup and
    // restore tests are skipped without it).
    static bool biblioteca_de_copia();

    std::vector<int> encerramentos;   // the end-of-program calls
    RecordingDesktop desktop_teste;   // the agenda's settings value
};

} // namespace orv::test
