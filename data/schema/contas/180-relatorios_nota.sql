-- The delivered report layout of the printed sale invoice (screen key
-- "frmvenda_nota"): header, customer, carrier and volumes, the product rows
-- with their blank filler lines, the services, the installments and the
-- totals, from the invoice work table.

-- versao 1
INSERT OR IGNORE INTO relatorios (nome, descricao, tela) VALUES ('nota_venda', 'Nota fiscal de venda', 'frmvenda_nota');
