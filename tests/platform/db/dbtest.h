#pragma once
// A fresh database file in a temporary folder for each test.
#include <gtest/gtest.h>
#include <QTemporaryDir>
#include "platform/db/connection.h"
#include "platform/db/recordset.h"

namespace orv::db::test {

class DbTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        c = Connection::open(path(), true);
    }
    void TearDown() override { Connection::closeAll(); }
    QString path(const QString& name = QStringLiteral("teste.db")) const { return tmp.filePath(name); }

    QTemporaryDir tmp;
    Connection c;
};

} // namespace orv::db::test
