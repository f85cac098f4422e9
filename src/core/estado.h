#pragma once
// The run-time state: one instance for the whole run, set at login and read
// by every window, and the hand-over variables through which windows pass
// work to each other (the caller writes them just before it shows the other
// window, which reads them in its load, activate or confirm handler).
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include "platform/db/connection.h"

namespace orv {

struct Estado {
    // Connections to contas.db (one physical connection behind both).
    db::Connection conexao;
    db::Connection conexao_aux;
    QString caminho_banco;      // <working folder>/contas.db
    QString string_conexao;     // the connection text of bound data controls
    QString caminho_app;        // the program's folder (writable; see docs)
    QString caminho_dados;      // the working folder, where the databases lie
    QString titulo_sistema = QStringLiteral("Orvaltado");
    QDate data_hoje;
    QString usuario_atual;
    QString aa;                 // results nobody needs
    QString resposta;           // "6" yes, "7" no

    // The colour theme (colour numbers as the original kept them: &HBBGGRR,
    // negative or &H80000000+n for system colours).
    qint64 cor_fundo_mdi = 0, cor_texto = 0, cor_fundo_foco = 0, cor_fonte_foco = 0,
           cor_fundo_form = 0, cor_fundo_texto = 0, cor_grade_impar = 0, cor_grade_par = 0,
           cor_grade_titulo = 0, cor_grade_fundo = 0, cor_borda_texto = 0,
           cor_botao_combo = 0, cor_rotulo = 0, cor_rotulo_link = 0;

    // State the main window sets.
    QString imagem_telas;       // background picture of child windows (cmdpap.vlx)
    QString alerta_mensagens = QStringLiteral("Sim");
    QString agenda_inicio;
    int qtd_mensagens = 0;
    qint64 ultima_mensagem = 0; // highest IDMSN announced

    // Reports and printing.
    QString flag_impressao, tela_relatorio, sql_relatorio, cliente_email,
            arquivo_relatorio, periodo_inicial, periodo_final;
    db::Params sql_relatorio_parametros;   // bound values of sql_relatorio
    // Company and product selection.
    QString cia_entrada, cia_escolhida, origem_produto;
    // Installments.
    QString tipo_conta, prestacao_pedido, prestacao_balcao, cartao_balcao, contas_geradas;
    // Invoices and the open-receivables query.
    QString pedido_nf, pedido_nf2, cia_consulta;
    // Fiscal coupon.
    QString forma_pagamento_cupom, frase_cupom, cupom_aberto, tipo_leitura, retorno_fiscal;
    // Messenger, e-mail, agenda.
    QString destinatarios_email;
    // Quotations.
    QString modo_orcamento;
    // About box.
    QString fecha_sobre;
    QString valor_por_extenso;
};

// The one instance.
Estado& estado();
// Shorthand used across the program: orv::g().usuario_atual
inline Estado& g() { return estado(); }
// Tests start from a clean state.
void resetEstado();

} // namespace orv
