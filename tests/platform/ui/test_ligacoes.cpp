// A connection Qt cannot make does nothing, silently, in the program: the
// test programs fail the running test on Qt's warning, whichever way the
// connection was written.
#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>
#include <QObject>
#include <QTimer>

namespace {

TEST(LigacoesDeTeste, LigacaoQueNaoSeFazFalhaOTeste) {
    QTimer emissor;
    QObject receptor;
    EXPECT_NONFATAL_FAILURE(QObject::connect(&emissor, SIGNAL(naoExiste()), &receptor, SLOT(deleteLater())),
                            "QObject::connect");
    QObject* nenhum = nullptr;
    EXPECT_NONFATAL_FAILURE(QObject::connect(nenhum, SIGNAL(destroyed()), &receptor, SLOT(deleteLater())),
                            "QObject::connect");
    // A connection that is made says nothing.
    EXPECT_TRUE(QObject::connect(&emissor, &QTimer::timeout, &receptor, &QObject::deleteLater));
}

} // namespace
