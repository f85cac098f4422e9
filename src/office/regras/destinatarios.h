#pragma once
// The recipient text of the e-mail window ("a@x.com; b@y.com") split into
// the addresses that each get a message of their own.
//
// Qt Core only.
#include <QString>
#include <QStringList>

namespace orv::office {

struct Destinatarios {
    QStringList enderecos;   // in typed order, every blank removed
    QString invalido;        // the first entry that is no address ("" when all are)
};

// Splits `texto` at ";": each entry loses every blank; empty entries (a
// leading ";", ";;", blanks alone) are skipped; an entry that is not of the
// form name@domain (one "@", something before it, a domain with a dot and no
// empty part after it) is reported in `invalido`, and the addresses after it
// are not listed.
Destinatarios divide_destinatarios(const QString& texto);

// Whether `endereco` (without blanks) is of the form name@domain.
bool endereco_email_valido(const QString& endereco);

} // namespace orv::office
