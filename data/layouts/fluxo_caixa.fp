{
  "versao": 1,
  "titulo": "Fluxo de caixa",
  "pagina": {"tamanho": "A4", "orientacao": "paisagem", "margens": {"esquerda": 10, "topo": 10, "direita": 10, "base": 10}},
  "fonte": {"familia": "DejaVu Sans", "tamanho": 8},
  "duas_passagens": true,
  "ordenacao": [],
  "faixas": [
    {"tipo": "cabecalho_pagina", "altura": 22, "itens": [
        {"tipo": "texto", "x": 0, "y": 0, "largura": 120, "altura": 6, "texto": "{titulo}", "fonte": {"tamanho": 12, "negrito": true}},
        {"tipo": "pagina", "x": 227, "y": 0, "largura": 50, "altura": 5, "texto": "Página {pagina} de {paginas}", "alinhamento": "direita"},
        {"tipo": "data", "x": 227, "y": 5, "largura": 50, "altura": 4, "alinhamento": "direita"},
        {"tipo": "campo", "x": 0, "y": 6, "largura": 80, "altura": 4, "campo": "CUSTOMER->CAIXA_DESC", "fonte": {"negrito": true}},
        {"tipo": "texto", "x": 83, "y": 6, "largura": 14, "altura": 4, "texto": "Período:", "fonte": {"negrito": true}},
        {"tipo": "campo", "x": 97, "y": 6, "largura": 20, "altura": 4, "campo": "CUSTOMER->PERIODO1"},
        {"tipo": "texto", "x": 118, "y": 6, "largura": 4, "altura": 4, "texto": "a"},
        {"tipo": "campo", "x": 123, "y": 6, "largura": 20, "altura": 4, "campo": "CUSTOMER->PERIODO2"},
        {"tipo": "linha", "x": 0, "y": 15, "largura": 277, "altura": 0},
        {"tipo": "texto", "x": 0.0, "y": 15.5, "largura": 23.0, "altura": 5, "texto": "Data", "fonte": {"negrito": true}},
        {"tipo": "texto", "x": 26.0, "y": 15.5, "largura": 46.0, "altura": 5, "texto": "Companhia", "fonte": {"negrito": true}},
        {"tipo": "texto", "x": 75.0, "y": 15.5, "largura": 34.5, "altura": 5, "texto": "Documento", "fonte": {"negrito": true}},
        {"tipo": "texto", "x": 112.5, "y": 15.5, "largura": 28.5, "altura": 5, "texto": "Nº Doc.", "fonte": {"negrito": true}},
        {"tipo": "texto", "x": 144.0, "y": 15.5, "largura": 40.0, "altura": 5, "texto": "Categoria", "fonte": {"negrito": true}},
        {"tipo": "texto", "x": 187.0, "y": 15.5, "largura": 26.0, "altura": 5, "texto": "Crédito", "fonte": {"negrito": true}, "alinhamento": "direita"},
        {"tipo": "texto", "x": 216.0, "y": 15.5, "largura": 26.0, "altura": 5, "texto": "Débito", "fonte": {"negrito": true}, "alinhamento": "direita"},
        {"tipo": "texto", "x": 245.0, "y": 15.5, "largura": 32.0, "altura": 5, "texto": "Saldo", "fonte": {"negrito": true}, "alinhamento": "direita"},
        {"tipo": "linha", "x": 0, "y": 21, "largura": 277, "altura": 0}
    ]},
    {"tipo": "detalhe", "altura": 5, "itens": [
        {"tipo": "campo", "x": 0.0, "y": 0, "largura": 23.0, "altura": 5, "campo": "CUSTOMER->DATA"},
        {"tipo": "campo", "x": 26.0, "y": 0, "largura": 46.0, "altura": 5, "campo": "CUSTOMER->CIA"},
        {"tipo": "campo", "x": 75.0, "y": 0, "largura": 34.5, "altura": 5, "campo": "CUSTOMER->DOCUMENTO"},
        {"tipo": "campo", "x": 112.5, "y": 0, "largura": 28.5, "altura": 5, "campo": "CUSTOMER->NDOC"},
        {"tipo": "campo", "x": 144.0, "y": 0, "largura": 40.0, "altura": 5, "campo": "CUSTOMER->CATEGORIA"},
        {"tipo": "campo", "x": 187.0, "y": 0, "largura": 26.0, "altura": 5, "campo": "CUSTOMER->CREDITO", "formato": "#,##0.00", "alinhamento": "direita"},
        {"tipo": "campo", "x": 216.0, "y": 0, "largura": 26.0, "altura": 5, "campo": "CUSTOMER->DEBITO", "formato": "#,##0.00", "alinhamento": "direita"},
        {"tipo": "campo", "x": 245.0, "y": 0, "largura": 32.0, "altura": 5, "campo": "CUSTOMER->SALDO_ATUAL", "formato": "#,##0.00", "alinhamento": "direita"}
    ]},
    {"tipo": "rodape_relatorio", "altura": 12, "itens": [
        {"tipo": "linha", "x": 0, "y": 0.5, "largura": 277, "altura": 0},
        {"tipo": "texto", "x": 0, "y": 1, "largura": 60, "altura": 5, "texto": "Total geral", "fonte": {"negrito": true}},
        {"tipo": "soma", "x": 187.0, "y": 1, "largura": 26.0, "altura": 5, "campo": "CUSTOMER->CREDITO", "nivel": 0, "formato": "#,##0.00", "alinhamento": "direita", "fonte": {"negrito": true}},
        {"tipo": "soma", "x": 216.0, "y": 1, "largura": 26.0, "altura": 5, "campo": "CUSTOMER->DEBITO", "nivel": 0, "formato": "#,##0.00", "alinhamento": "direita", "fonte": {"negrito": true}},
        {"tipo": "texto", "x": 0, "y": 6, "largura": 32, "altura": 5, "texto": "Total de registros:", "fonte": {"negrito": true}},
        {"tipo": "contagem", "x": 32, "y": 6, "largura": 20, "altura": 5, "nivel": 0}
    ]}
  ]
}
