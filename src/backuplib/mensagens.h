#pragma once
// The library's texts: the English error tables the runs show (msg_zip,
// msg_unzip), the Portuguese translations of the controls' messages and the
// controls' numbered strings.
#include <QString>

namespace kastrel {

// Error texts of the zip and unzip controls, codes 0 to 51; empty otherwise.
QString msg_zip(int code);
QString msg_unzip(int code);

// The Portuguese text of a numbered string of the controls; empty when unknown.
QString TextoZip(int id);
QString TextoUnzip(int id);

// The answer to a message event of the zip or unzip control: the text handed
// back.  The unzip translation also answers the overwrite query (message 8)
// through reply; the zip translation stores the error texts of message 11
// into `text` itself.
QString TraduzMensagemZip(qint32 msg, qint32 second, qint32 a, qint32 b, QString& text, qint32 sixth, qint32& reply);
QString TraduzMensagemUnzip(qint32 msg, qint32 second, qint32 a, qint32 b, QString& text, qint32 sixth, qint32& reply);

} // namespace kastrel
