#pragma once
// Qt's own texts in Portuguese: the standard buttons ("Sim", "Não",
// "Cancelar"), the text fields' context menu ("Copiar", "Colar") and Qt's
// dialogs. The program loads the translation at start; the backup and label
// libraries load it when they make their first object, as they may run
// inside another program's QApplication: then a translation already
// installed there is kept and none is added. Header only, so that the backup
// library, which links no library of the program, shares it.
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QString>
#include <QTranslator>

namespace orv::ui {

// Installs qtbase_pt_BR from Qt's translations folder unless Qt's texts are
// translated already. Answers whether they are translated afterwards; false
// without an application object or without the translation file (the texts
// stay in English).
inline bool carrega_traducao_qt() {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return false;
    const auto traduzido = [] {
        return QCoreApplication::translate("QPlatformTheme", "Cancel") != QLatin1String("Cancel");
    };
    if (traduzido()) return true;
    auto* tradutor = new QTranslator(app);
    if (!tradutor->load(QStringLiteral("qtbase_pt_BR"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(tradutor)) {
        delete tradutor;
        return false;
    }
    return traduzido();
}

} // namespace orv::ui
