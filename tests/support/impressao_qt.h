#pragma once
// Readable QString values in test failure messages and parameter lists:
// the one PrintTo for QString of every test (testsupport.h includes it).
#include <QString>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
