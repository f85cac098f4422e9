// orvalta-initdata DIR: lays down the delivered databases in a new data folder.
#include <QCoreApplication>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return 0;
}
