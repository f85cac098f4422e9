#pragma once
// The About box: the maker of the system and the ways to reach it (web page,
// two telephone numbers, two e-mail addresses), each a label that acts as a
// link. An About box open while a print window opens closes at its next
// activation (the print window's notice, core::Assunto::Impressao).
//
// The maker's data are settings of the installation (section "Sobre" of the
// program's settings store: Empresa, Site, Fone1, Contato1, Fone2, Contato2,
// Email1, Email2, Aviso), with the defaults below.
#include <QString>
#include "platform/ui/form.h"

class QLabel;

namespace orv::core {

class frmsobre : public ui::Form {
    Q_OBJECT
public:
    frmsobre();

    QLabel* Label1;   // web address
    QLabel* Label2;   // "Contato:"
    QLabel* Label3;   // first telephone
    QLabel* Label4;   // second telephone
    QLabel* Label5;   // "-"
    QLabel* Label6;   // support e-mail
    QLabel* Label7;   // second e-mail
    QLabel* Label8;   // "ou"
    QLabel* Label9;   // "ou"
    QLabel* l1;       // legal notice

    void Form_Load() override;
    // Closes at once when a print window has opened since it loaded.
    void Form_Activate() override;

    void Label1_Click();
    void Label3_Click();
    void Label4_Click();
    void Label6_Click();
    void Label7_Click();

    // The maker's data (setting or default).
    static QString dado(const QString& chave);

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;
    void mouseMoveEvent(QMouseEvent* ev) override;

private:
    void realca(QLabel* link);
    QList<QLabel*> links() const;
    bool m_fechar = false;   // a print window opened: close at the next activation
};

} // namespace orv::core
