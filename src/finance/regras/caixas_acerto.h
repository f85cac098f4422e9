#pragma once
// The save of an altered cash account with its balance adjustment: the
// typed balance replaces the stored one, and the difference between them is
// posted as one realised account of category "ACERTO"/"ACERTO" (kind "A"),
// document "ACERTO" and company "ACERTO", with the origin company named by
// the receivables' posting default ORIGEMR: a received receivable when the
// balance rose, a paid payable (also for no change) otherwise, for the
// absolute difference. The category, document type and companies are
// created on first use. The adjustment itself moves no balance again.
#include "finance/regras/caixas.h"
#include "finance/regras/receber.h"

namespace orv::finance {

struct ResultadoAcerto {
    enum Situacao {
        Feito,
        SemPadroes,      // a receivables default (CAIXAR, CATEGORIAR, SUBCATEGORIAR, ORIGEMR) is empty
        NaoEncontrado,   // the account is gone
    };
    Situacao situacao = Feito;
    double diferenca = 0;   // typed balance - stored balance
    qint64 conta = 0;       // the key of the adjustment row (id_receber or id_pagar)
    bool pagar = false;     // the row is a payable
};

// Checks the four receivables defaults of `preferencia` first (SemPadroes:
// nothing written), then in one transaction re-reads the stored balance
// (Null counts as 0), writes description, branch, account number and the
// typed balance `d.saldo` (the name is not changed) and posts the
// difference against the balance it read, dated carimbo.data. Throws
// db::Error (nothing written).
ResultadoAcerto altera_caixa(db::Connection& c, qint64 id, const Caixa& d, const CarimboConta& carimbo);

} // namespace orv::finance
