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
#include "platform/db/linha_lida.h"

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
// nothing written), then in one transaction writes what changed of the
// description, branch and account number against `mostrado` (what the form
// showed of the row it read as `lida`; db::grava_linha_lida, the name is not
// changed) and, when the form's balance differs from the one shown, makes
// the typed balance `d.saldo` the stored one, posting the difference against
// the balance stored now (Null counts as 0); a balance the form left as
// shown stays as stored (a receipt another workstation posted meanwhile
// counts) and the adjustment posted is of 0. Dated carimbo.data. Throws
// db::CamposAlterados when another workstation changed, since the read, a
// column the form changed too, db::Error (nothing written either way).
ResultadoAcerto altera_caixa(db::Connection& c, db::LinhaLida& lida, const Caixa& mostrado, const Caixa& d,
                             const CarimboConta& carimbo);

} // namespace orv::finance
