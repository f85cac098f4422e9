{
  "versao": 1,
  "titulo": "Recibo de venda balcão",
  "pagina": {"tamanho": "A4", "orientacao": "retrato", "margens": {"esquerda": 4, "topo": 5, "direita": 4, "base": 8}},
  "fonte": {"familia": "DejaVu Sans", "tamanho": 8},
  "duas_passagens": true,
  "ordenacao": [],
  "faixas": [
    {"tipo": "cabecalho_relatorio", "altura": 27, "itens": [
        {"tipo": "texto", "x": 0, "y": 0, "largura": 72, "altura": 4.5, "texto": "{empresa}", "alinhamento": "centro", "quebra": true, "cresce": true, "fonte": {"tamanho": 9, "negrito": true}},
        {"tipo": "texto", "x": 0, "y": 4.5, "largura": 72, "altura": 4, "texto": "CNPJ: {cnpj}", "alinhamento": "centro"},
        {"tipo": "texto", "x": 0, "y": 8.5, "largura": 72, "altura": 4.5, "texto": "{titulo}", "alinhamento": "centro", "fonte": {"negrito": true}},
        {"tipo": "linha", "x": 0, "y": 13.5, "largura": 72, "altura": 0},
        {"tipo": "texto", "x": 0, "y": 14, "largura": 16, "altura": 4, "texto": "Venda nº", "fonte": {"negrito": true}},
        {"tipo": "campo", "x": 16, "y": 14, "largura": 22, "altura": 4, "campo": "CUSTOMER->CUPOM"},
        {"tipo": "texto", "x": 40, "y": 14, "largura": 32, "altura": 4, "texto": "{data} {hora}", "alinhamento": "direita"},
        {"tipo": "texto", "x": 0, "y": 18, "largura": 13, "altura": 4, "texto": "Cliente:", "fonte": {"negrito": true}},
        {"tipo": "campo", "x": 13, "y": 18, "largura": 59, "altura": 4, "campo": "CUSTOMER->COMPANHIA"},
        {"tipo": "campo", "x": 0, "y": 22, "largura": 72, "altura": 4, "campo": "CUSTOMER->Razao", "quebra": true, "cresce": true}
    ]},
    {"tipo": "cabecalho_pagina", "altura": 5.5, "itens": [
        {"tipo": "linha", "x": 0, "y": 0.5, "largura": 72, "altura": 0},
        {"tipo": "texto", "x": 0, "y": 1, "largura": 30, "altura": 4, "texto": "Descrição", "fonte": {"negrito": true}},
        {"tipo": "texto", "x": 30, "y": 1, "largura": 42, "altura": 4, "texto": "Qtde x Preço = Valor", "alinhamento": "direita", "fonte": {"negrito": true}},
        {"tipo": "linha", "x": 0, "y": 5.2, "largura": 72, "altura": 0}
    ]},
    {"tipo": "detalhe", "altura": 8.5, "itens": [
        {"tipo": "campo", "x": 0, "y": 0.3, "largura": 72, "altura": 4, "campo": "CUSTOMER->DESCRICAO", "quebra": true, "cresce": true},
        {"tipo": "campo", "x": 0, "y": 4.3, "largura": 18, "altura": 4, "campo": "CUSTOMER->QTDE", "formato": "#,##0.000", "alinhamento": "direita"},
        {"tipo": "campo", "x": 19, "y": 4.3, "largura": 9, "altura": 4, "campo": "CUSTOMER->UNIDADE"},
        {"tipo": "texto", "x": 28, "y": 4.3, "largura": 3, "altura": 4, "texto": "x", "alinhamento": "centro"},
        {"tipo": "campo", "x": 31, "y": 4.3, "largura": 18, "altura": 4, "campo": "CUSTOMER->PRECO", "formato": "#,##0.00", "alinhamento": "direita"},
        {"tipo": "texto", "x": 49.5, "y": 4.3, "largura": 3, "altura": 4, "texto": "=", "alinhamento": "centro"},
        {"tipo": "campo", "x": 53, "y": 4.3, "largura": 19, "altura": 4, "campo": "CUSTOMER->VALOR", "formato": "#,##0.00", "alinhamento": "direita"}
    ]},
    {"tipo": "rodape_relatorio", "altura": 37, "itens": [
        {"tipo": "linha", "x": 0, "y": 0.5, "largura": 72, "altura": 0},
        {"tipo": "texto", "x": 0, "y": 1, "largura": 12, "altura": 4.5, "texto": "Itens:", "fonte": {"negrito": true}},
        {"tipo": "contagem", "x": 12, "y": 1, "largura": 12, "altura": 4.5, "nivel": 0},
        {"tipo": "texto", "x": 26, "y": 1, "largura": 20, "altura": 4.5, "texto": "Subtotal"},
        {"tipo": "soma", "x": 46, "y": 1, "largura": 26, "altura": 4.5, "campo": "CUSTOMER->VALOR", "nivel": 0, "formato": "#,##0.00", "alinhamento": "direita"},
        {"tipo": "texto", "x": 26, "y": 5.5, "largura": 20, "altura": 4.5, "texto": "IPI"},
        {"tipo": "soma", "x": 46, "y": 5.5, "largura": 26, "altura": 4.5, "campo": "CUSTOMER->IPI_VALOR", "nivel": 0, "formato": "#,##0.00", "alinhamento": "direita"},
        {"tipo": "texto", "x": 26, "y": 10, "largura": 20, "altura": 4.5, "texto": "Desconto"},
        {"tipo": "campo", "x": 46, "y": 10, "largura": 26, "altura": 4.5, "campo": "CUSTOMER->DESCONTO", "formato": "#,##0.00", "alinhamento": "direita"},
        {"tipo": "texto", "x": 26, "y": 14.5, "largura": 20, "altura": 5.5, "texto": "Total", "fonte": {"tamanho": 10, "negrito": true}},
        {"tipo": "campo", "x": 46, "y": 14.5, "largura": 26, "altura": 5.5, "campo": "CUSTOMER->DESCONTOVALOR", "formato": "#,##0.00", "alinhamento": "direita", "fonte": {"tamanho": 10, "negrito": true}},
        {"tipo": "linha", "x": 26, "y": 20.5, "largura": 46, "altura": 0},
        {"tipo": "texto", "x": 26, "y": 21, "largura": 20, "altura": 4.5, "texto": "Pago"},
        {"tipo": "campo", "x": 46, "y": 21, "largura": 26, "altura": 4.5, "campo": "CUSTOMER->PAGO", "formato": "#,##0.00", "alinhamento": "direita"},
        {"tipo": "texto", "x": 26, "y": 25.5, "largura": 20, "altura": 4.5, "texto": "Troco", "fonte": {"negrito": true}},
        {"tipo": "campo", "x": 46, "y": 25.5, "largura": 26, "altura": 4.5, "campo": "CUSTOMER->TROCO", "formato": "#,##0.00", "alinhamento": "direita", "fonte": {"negrito": true}},
        {"tipo": "linha", "x": 0, "y": 31, "largura": 72, "altura": 0},
        {"tipo": "texto", "x": 0, "y": 31.5, "largura": 72, "altura": 4, "texto": "Não é documento fiscal", "alinhamento": "centro", "fonte": {"tamanho": 7}}
    ]}
  ]
}
