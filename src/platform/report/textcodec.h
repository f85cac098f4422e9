#pragma once
// Windows-1252, the code page of the report data files and layouts' sibling
// text files. Characters that the code page cannot hold become "?".
#include <QByteArray>
#include <QString>

namespace orv::report::textcodec {

QString fromCp1252(const QByteArray& bytes);
QByteArray toCp1252(const QString& text);

} // namespace orv::report::textcodec
