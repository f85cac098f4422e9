-- The delivered report layouts of the cash register and the cash reports:
-- the opening ("frmfechamento") and its sale movements ("frmfechamentoMND"),
-- the payment cards ("Frm_Cad_Cartoes"), the cash flow
-- ("Frm_Rel_Fluxo_CaixaD") and the income/expense report
-- ("Frm_Rel_Receitas_DespesasD").

-- versao 1
INSERT OR IGNORE INTO relatorios (nome, descricao, tela) VALUES ('fechamento', 'Fechamento de caixa', 'frmfechamento');
INSERT OR IGNORE INTO relatorios (nome, descricao, tela) VALUES ('fechamento_movimento', 'Movimento do caixa', 'frmfechamentoMND');
INSERT OR IGNORE INTO relatorios (nome, descricao, tela) VALUES ('cartoes', 'Relação de cartões', 'Frm_Cad_Cartoes');
INSERT OR IGNORE INTO relatorios (nome, descricao, tela) VALUES ('fluxo_caixa', 'Fluxo de caixa', 'Frm_Rel_Fluxo_CaixaD');
INSERT OR IGNORE INTO relatorios (nome, descricao, tela) VALUES ('receitas_despesas', 'Receitas e despesas', 'Frm_Rel_Receitas_DespesasD');
