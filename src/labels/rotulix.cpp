// The library's module: its factory, settings and the adapters of its
// public header.
#include "labels/regras/rotulix.h"

#include "labels/catalogo/gerenciador.h"
#include "labels/catalogo/janela_etiquetas.h"
#include "labels/impressao/impressora.h"
#include "labels/regras/etiquetas.h"
#include "labels/regras/etiquetas_conexaoqt.h"
#include "labels/regras/etiquetas_estado.h"
#include "labels/regras/etiquetas_trabalho.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/traducao_qt.h"

namespace {

// The catalogue's own message box goes through the library's dialog service.
const bool g_rtxAviso = [] {
    // Installed while the module's statics are initialised, so the box is in place before the
    // factory below hands out an object.
    orv::labels::setAvisoEtiquetas([](const QString& texto, const QString& titulo) {
        orv::labels::cursorLivreEtiquetas();
        orv::ui::MsgBox(texto, orv::ui::vbOKOnly, titulo);
    });
    return true;
}();

} // namespace

namespace rotulix {

ConexaoPtr conexaoQt(const QString& connectionName) { return orv::labels::novaConexaoQt(connectionName); }

RegistrosPtr registrosQt(const QString& connectionName, const QString& sql, const QVariantList& params) {
    return orv::labels::novosRegistrosQt(connectionName, sql, params);
}

void setDialogs(orv::ui::Dialogs* dialogs) { orv::ui::setDialogs(dialogs); }

void setSystemOverridePassword(const QString& senha) { orv::labels::setSenhaSistema(senha); }

void setArquivoPdf(const QString& caminho) { orv::labels::setPdfFileName(caminho); }

} // namespace rotulix

// Returns a new object as an untyped pointer and keeps no reference to it. The caller must cast it
// back to the very interface that belongs to the id, since the pointer itself carries no type.
extern "C" void* rotulix_create(const char* classId) {
    (void)g_rtxAviso;
    // A null id ends here, before the translation is loaded or a string is built from it.
    if (!classId) return nullptr;
    orv::ui::carrega_traducao_qt();   // the library's windows and boxes in Portuguese
    const QString id = QString::fromUtf8(classId);
    // An id must match a class name in full; only the case of its letters is ignored.
    const auto e = [&id](const char* nome) { return id.compare(QLatin1String(nome), Qt::CaseInsensitive) == 0; };
    using namespace orv::labels;
    // The cast to the interface must come before the conversion to void*: the interface part may
    // sit at another address than the whole object. An id that matches no class falls through to
    // the null at the end.
    if (e(rotulix::ClasseLabel)) return static_cast<rotulix::_cLabel*>(new Etiqueta);
    if (e(rotulix::ClasseLabels)) return static_cast<rotulix::_cLabels*>(new Catalogo);
    if (e(rotulix::ClasseMgr)) return static_cast<rotulix::_cMgr*>(new Gerenciador);
    if (e(rotulix::ClasseReportLabel)) return static_cast<rotulix::_cReportLabel*>(new EtiquetaTrabalho);
    if (e(rotulix::ClasseReport)) return static_cast<rotulix::_cReport*>(new Trabalho);
    if (e(rotulix::ClasseReportLabelText)) return static_cast<rotulix::_cReportLabelText*>(new TextoEtiquetaTrabalho);
    return nullptr;
}
