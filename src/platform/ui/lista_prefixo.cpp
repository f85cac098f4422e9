#include "platform/ui/lista_prefixo.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QIdentityProxyModel>
#include <QLineEdit>
#include <QScrollBar>

namespace orv::ui {

ModeloPorPrefixo::ModeloPorPrefixo(BuscaPorPrefixo busca, QObject* parent, bool linha_vazia, int pagina)
    : QAbstractListModel(parent), m_busca(std::move(busca)), m_vazia(linha_vazia), m_pagina(qMax(1, pagina)) {}

void ModeloPorPrefixo::procura(const QString& prefixo) {
    if (m_carregado && prefixo == m_prefixo) return;
    m_prefixo = prefixo;
    renova();
}

void ModeloPorPrefixo::renova() {
    QStringList novos = m_busca ? m_busca(m_prefixo, QString(), m_pagina) : QStringList();
    m_carregado = true;
    m_fim = novos.size() < m_pagina;
    troca(std::move(novos));
}

void ModeloPorPrefixo::troca(QStringList novos) {
    // The rows that stay the same are left alone; the rest go and come as
    // rows removed and inserted (a reset would empty a combo's text).
    const int base = m_vazia ? 1 : 0;
    qsizetype iguais = 0;
    while (iguais < novos.size() && iguais < m_valores.size() && novos[iguais] == m_valores[iguais]) ++iguais;
    if (iguais < m_valores.size()) {
        beginRemoveRows({}, base + int(iguais), base + int(m_valores.size()) - 1);
        m_valores.resize(iguais);
        endRemoveRows();
    }
    if (iguais < novos.size()) {
        beginInsertRows({}, base + int(iguais), base + int(novos.size()) - 1);
        m_valores = std::move(novos);
        endInsertRows();
    }
}

int ModeloPorPrefixo::rowCount(const QModelIndex& pai) const {
    if (pai.isValid()) return 0;
    return int(m_valores.size()) + (m_vazia ? 1 : 0);
}

QVariant ModeloPorPrefixo::data(const QModelIndex& i, int papel) const {
    if (!i.isValid() || (papel != Qt::DisplayRole && papel != Qt::EditRole)) return {};
    const int linha = i.row() - (m_vazia ? 1 : 0);
    if (linha < 0) return QString();
    return linha < m_valores.size() ? QVariant(m_valores[linha]) : QVariant();
}

bool ModeloPorPrefixo::canFetchMore(const QModelIndex& pai) const { return !pai.isValid() && m_carregado && !m_fim; }

void ModeloPorPrefixo::fetchMore(const QModelIndex& pai) {
    if (!canFetchMore(pai) || m_valores.isEmpty()) return;
    const QStringList mais = m_busca(m_prefixo, m_valores.constLast(), m_pagina);
    m_fim = mais.size() < m_pagina;
    if (mais.isEmpty()) return;
    const int base = (m_vazia ? 1 : 0) + int(m_valores.size());
    beginInsertRows({}, base, base + int(mais.size()) - 1);
    m_valores += mais;
    endInsertRows();
}

namespace {
// The completer asks for every page it can while it matches: through this
// view of the list it sees none but the pages loaded, and the next page
// comes when its drop-down is scrolled to the end.
class PaginasCarregadas : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    bool canFetchMore(const QModelIndex&) const override { return false; }
};
} // namespace

QCompleter* completa_por_prefixo(QLineEdit* caixa, BuscaPorPrefixo busca) {
    auto* modelo = new ModeloPorPrefixo(std::move(busca), caixa, false);
    auto* vista = new PaginasCarregadas(caixa);
    vista->setSourceModel(modelo);
    // The model already holds only the values that begin with the text: the
    // completer shows them as they are.
    auto* c = new QCompleter(vista, caixa);
    c->setCaseSensitivity(Qt::CaseInsensitive);
    c->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    caixa->setCompleter(c);
    QScrollBar* barra = c->popup()->verticalScrollBar();
    QObject::connect(barra, &QScrollBar::valueChanged, c, [barra, modelo](int valor) {
        if (valor == barra->maximum() && modelo->canFetchMore({})) modelo->fetchMore({});
    });
    QObject::connect(caixa, &QLineEdit::textEdited, c, [c, modelo](const QString& texto) {
        if (texto.isEmpty()) {
            c->popup()->hide();
            return;
        }
        modelo->procura(texto);
        if (modelo->rowCount() == 0) c->popup()->hide();
        else c->complete();
    });
    return c;
}

} // namespace orv::ui
