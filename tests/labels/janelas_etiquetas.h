#pragma once
// The test caller of the label library: it lends its Qt SQL database and a
// data record set, installs the scripted dialog service in the library and
// drives the library's windows by their control names.
#include "regras/banco_etiquetas.h"

#include "labels/regras/rotulix.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include "support/pessoa.h"

namespace orv::test {

class JanelasEtiquetas : public BancoEtiquetas {
protected:
    void SetUp() override {
        BancoEtiquetas::SetUp();
        dialogs().clear();
        rotulix::setDialogs(&dialogs());
        con = rotulix::conexaoQt(m_nome);
        m_localeAntigo = QLocale();
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    }
    void TearDown() override {
        QLocale::setDefault(m_localeAntigo);
        dialogs().clear();
        con.reset();
        BancoEtiquetas::TearDown();
    }
    template <class T>
    static T* c(QWidget* janela, const char* nome) {
        T* w = janela->findChild<T*>(QString::fromLatin1(nome));
        EXPECT_NE(w, nullptr) << nome;
        return w;
    }
    static QString texto(QWidget* j, const char* nome) { return c<QLabel>(j, nome)->text(); }
    static QStringList itens(QComboBox* cb) {
        QStringList r;
        for (int i = 0; i < cb->count(); ++i) r << cb->itemText(i);
        return r;
    }
    static QStringList itens(QListWidget* l) {
        QStringList r;
        for (int i = 0; i < l->count(); ++i) r << l->item(i)->text();
        return r;
    }
    // The button of `j` named `botao`, clicked as a person clicks it.
    static void clicar(QWidget* j, const char* botao) { orv::test::clica(c<QPushButton>(j, botao)); }
    // The data of the labels: one row per record.
    rotulix::RegistrosPtr dados(const QString& sql) { return rotulix::registrosQt(m_nome, sql); }

    rotulix::ConexaoPtr con;
    QLocale m_localeAntigo;
};

} // namespace orv::test
