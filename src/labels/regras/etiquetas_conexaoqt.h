#pragma once
// The connection and record-set adapters over a caller's Qt SQL connection,
// and a record set held in memory.
#include "labels/regras/rotulix.h"

#include <QStringList>
#include <vector>

namespace orv::labels {

// Rows held in memory: the snapshot behind every Open and the data record
// set of a caller that has its rows at hand.
class RegistrosMemoria : public rotulix::Registros {
public:
    RegistrosMemoria(QStringList campos, std::vector<QVariantList> linhas);
    int FieldCount() const override { return int(m_campos.size()); }
    QString FieldName(int i) const override { return m_campos.value(i); }
    QVariant Value(int i) const override;
    int RecordCount() const override { return int(m_linhas.size()); }
    void MoveFirst() override { m_pos = 0; }
    void MoveNext() override;
    bool Eof() const override { return m_pos >= int(m_linhas.size()); }
    bool Bof() const override { return m_linhas.empty() || m_pos < 0; }
    using rotulix::Registros::Value;

private:
    QStringList m_campos;
    std::vector<QVariantList> m_linhas;
    int m_pos = 0;
};

rotulix::ConexaoPtr novaConexaoQt(const QString& connectionName);
rotulix::RegistrosPtr novosRegistrosQt(const QString& connectionName, const QString& sql,
                                       const QVariantList& params);

} // namespace orv::labels
