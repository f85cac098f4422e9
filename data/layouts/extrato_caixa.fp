{
  "versao": 1,
  "titulo": "Extrato de caixa",
  "pagina": {"tamanho": "A4", "orientacao": "retrato", "margens": {"esquerda": 10, "topo": 10, "direita": 10, "base": 10}},
  "fonte": {"familia": "DejaVu Sans", "tamanho": 8},
  "duas_passagens": true,
  "ordenacao": ["CUSTOMER->CAIXA_DESC"],
  "faixas": [
    {"tipo": "cabecalho_pagina", "altura": 18, "itens": [
        {"tipo": "texto", "x": 0, "y": 0, "largura": 120, "altura": 6, "texto": "{titulo}", "fonte": {"tamanho": 12, "negrito": true}},
        {"tipo": "pagina", "x": 140, "y": 0, "largura": 50, "altura": 5, "texto": "Página {pagina} de {paginas}", "alinhamento": "direita"},
        {"tipo": "data", "x": 140, "y": 5, "largura": 50, "altura": 4, "alinhamento": "direita"},
        {"tipo": "campo", "x": 0, "y": 6, "largura": 60, "altura": 4, "campo": "CUSTOMER->CAIXA_DESC", "fonte": {"negrito": true}},
        {"tipo": "texto", "x": 62, "y": 6, "largura": 12, "altura": 4, "texto": "Período:", "fonte": {"negrito": true}},
        {"tipo": "campo", "x": 75, "y": 6, "largura": 20, "altura": 4, "campo": "CUSTOMER->PERIODO1"},
        {"tipo": "texto", "x": 96, "y": 6, "largura": 5, "altura": 4, "texto": "a"},
        {"tipo": "campo", "x": 102, "y": 6, "largura": 20, "altura": 4, "campo": "CUSTOMER->PERIODO2"},
        {"tipo": "linha", "x": 0, "y": 11, "largura": 190, "altura": 0},
        {"tipo": "texto", "x": 0, "y": 11.5, "largura": 18, "altura": 5, "texto": "Data", "fonte": {"negrito": true}},
        {"tipo": "texto", "x": 20, "y": 11.5, "largura": 26, "altura": 5, "texto": "Companhia", "fonte": {"negrito": true}},
        {"tipo": "texto", "x": 48, "y": 11.5, "largura": 24, "altura": 5, "texto": "Documento", "fonte": {"negrito": true}},
        {"tipo": "texto", "x": 74, "y": 11.5, "largura": 18, "altura": 5, "texto": "N. Doc.", "fonte": {"negrito": true}},
        {"tipo": "texto", "x": 94, "y": 11.5, "largura": 34, "altura": 5, "texto": "Categoria", "fonte": {"negrito": true}},
        {"tipo": "texto", "x": 130, "y": 11.5, "largura": 28, "altura": 5, "texto": "Valor", "fonte": {"negrito": true}, "alinhamento": "direita"},
        {"tipo": "texto", "x": 160, "y": 11.5, "largura": 30, "altura": 5, "texto": "Saldo", "fonte": {"negrito": true}, "alinhamento": "direita"},
        {"tipo": "linha", "x": 0, "y": 17, "largura": 190, "altura": 0}
    ]},
    {"tipo": "cabecalho_grupo", "nivel": 1, "altura": 6, "nova_pagina": false, "itens": [
        {"tipo": "texto", "x": 94, "y": 0.5, "largura": 34, "altura": 5, "texto": "Saldo inicial", "fonte": {"negrito": true}},
        {"tipo": "campo", "x": 160, "y": 0.5, "largura": 30, "altura": 5, "campo": "CUSTOMER->SALDO_INICIAL", "formato": "#,##0.00", "alinhamento": "direita", "fonte": {"negrito": true}}
    ]},
    {"tipo": "detalhe", "altura": 5, "itens": [
        {"tipo": "campo", "x": 0, "y": 0, "largura": 18, "altura": 5, "campo": "CUSTOMER->DATA", "formato": "dd/mm/yyyy"},
        {"tipo": "campo", "x": 20, "y": 0, "largura": 26, "altura": 5, "campo": "CUSTOMER->CIA"},
        {"tipo": "campo", "x": 48, "y": 0, "largura": 24, "altura": 5, "campo": "CUSTOMER->DOCUMENTO"},
        {"tipo": "campo", "x": 74, "y": 0, "largura": 18, "altura": 5, "campo": "CUSTOMER->NDOC"},
        {"tipo": "campo", "x": 94, "y": 0, "largura": 34, "altura": 5, "campo": "CUSTOMER->CATEGORIA"},
        {"tipo": "campo", "x": 130, "y": 0, "largura": 28, "altura": 5, "campo": "CUSTOMER->VALOR", "formato": "#,##0.00", "alinhamento": "direita"},
        {"tipo": "campo", "x": 160, "y": 0, "largura": 30, "altura": 5, "campo": "CUSTOMER->SALDO_ATUAL", "formato": "#,##0.00", "alinhamento": "direita"}
    ]},
    {"tipo": "rodape_relatorio", "altura": 18, "itens": [
        {"tipo": "linha", "x": 0, "y": 0.5, "largura": 190, "altura": 0},
        {"tipo": "texto", "x": 94, "y": 1, "largura": 34, "altura": 5, "texto": "Movimento do período", "fonte": {"negrito": true}},
        {"tipo": "soma", "x": 130, "y": 1, "largura": 28, "altura": 5, "campo": "CUSTOMER->VALOR", "alinhamento": "direita", "fonte": {"negrito": true}},
        {"tipo": "texto", "x": 94, "y": 6, "largura": 60, "altura": 5, "texto": "Recebido desde o início do período", "fonte": {"negrito": true}},
        {"tipo": "campo", "x": 160, "y": 6, "largura": 30, "altura": 5, "campo": "CUSTOMER->TOTAL_RECEBIDO", "formato": "#,##0.00", "alinhamento": "direita"},
        {"tipo": "texto", "x": 94, "y": 11, "largura": 60, "altura": 5, "texto": "Pago desde o início do período", "fonte": {"negrito": true}},
        {"tipo": "campo", "x": 160, "y": 11, "largura": 30, "altura": 5, "campo": "CUSTOMER->TOTAL_PAGO", "formato": "#,##0.00", "alinhamento": "direita"}
    ]}
  ]
}
