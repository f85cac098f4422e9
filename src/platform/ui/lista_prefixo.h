#pragma once
// A list of a register's values that holds only what it shows: the values
// beginning with what the person typed, a page at a time, asked of the
// register's index as they are needed. A combo takes one with
// `FlatCombo::defineBusca`, a text box as its completion list with
// `completa_por_prefixo`.
#include <QAbstractListModel>
#include <QStringList>
#include "platform/ui/busca_prefixo.h"

class QCompleter;
class QLineEdit;

namespace orv::ui {

class ModeloPorPrefixo : public QAbstractListModel {
    Q_OBJECT
public:
    // `linha_vazia`: an empty entry stays first, whatever the prefix (the
    // combos' lists start with one). `pagina`: the values asked at a time.
    ModeloPorPrefixo(BuscaPorPrefixo busca, QObject* parent, bool linha_vazia = true, int pagina = 40);

    // The first page of the values beginning with `prefixo` (nothing asked
    // when it is the prefix shown and its first page is loaded).
    void procura(const QString& prefixo);
    // The first page again (the register may have changed).
    void renova();
    const QString& prefixo() const { return m_prefixo; }
    // The values loaded, the empty entry left out.
    const QStringList& valores() const { return m_valores; }

    int rowCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& i, int papel = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex& pai) const override;
    void fetchMore(const QModelIndex& pai) override;

private:
    void troca(QStringList novos);
    BuscaPorPrefixo m_busca;
    QString m_prefixo;
    QStringList m_valores;
    bool m_vazia;
    bool m_carregado = false;
    bool m_fim = true;
    int m_pagina;
};

// Makes `caixa` offer, as the person types, the values beginning with its
// text, from `busca`, in a drop-down list below it; a value chosen there
// becomes its text. Answers the completer (owned by the box).
QCompleter* completa_por_prefixo(QLineEdit* caixa, BuscaPorPrefixo busca);

} // namespace orv::ui
