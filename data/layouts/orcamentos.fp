{
  "versao": 1,
  "titulo": "Orçamentos",
  "pagina": {"tamanho": "A4", "orientacao": "paisagem", "margens": {"esquerda": 10, "topo": 10, "direita": 10, "base": 10}},
  "fonte": {"familia": "DejaVu Sans", "tamanho": 8},
  "duas_passagens": true,
  "ordenacao": [],
  "faixas": [
    {"tipo": "cabecalho_pagina", "altura": 17, "itens": [
        {"tipo": "texto", "x": 0, "y": 0, "largura": 160, "altura": 6, "texto": "{titulo}", "fonte": {"tamanho": 12, "negrito": true}},
        {"tipo": "pagina", "x": 227, "y": 0, "largura": 50, "altura": 5, "texto": "Página {pagina} de {paginas}", "alinhamento": "direita"},
        {"tipo": "data", "x": 227, "y": 5, "largura": 50, "altura": 4, "alinhamento": "direita"},
        {"tipo": "linha", "x": 0, "y": 10, "largura": 277, "altura": 0},
        {"tipo": "texto", "x": 0.0, "y": 10.5, "largura": 17.0, "altura": 5, "texto": "Orçamento", "fonte": {"negrito": true}},
        {"tipo": "texto", "x": 20.0, "y": 10.5, "largura": 19.0, "altura": 5, "texto": "Data", "fonte": {"negrito": true}},
        {"tipo": "texto", "x": 42.0, "y": 10.5, "largura": 21.0, "altura": 5, "texto": "Cliente", "fonte": {"negrito": true}},
        {"tipo": "texto", "x": 66.0, "y": 10.5, "largura": 43.0, "altura": 5, "texto": "Razão", "fonte": {"negrito": true}},
        {"tipo": "texto", "x": 112.0, "y": 10.5, "largura": 24.0, "altura": 5, "texto": "Produto", "fonte": {"negrito": true}},
        {"tipo": "texto", "x": 139.0, "y": 10.5, "largura": 47.5, "altura": 5, "texto": "Descrição", "fonte": {"negrito": true}},
        {"tipo": "texto", "x": 189.5, "y": 10.5, "largura": 14.0, "altura": 5, "texto": "Qtde", "fonte": {"negrito": true}, "alinhamento": "direita"},
        {"tipo": "texto", "x": 206.5, "y": 10.5, "largura": 19.0, "altura": 5, "texto": "Preço", "fonte": {"negrito": true}, "alinhamento": "direita"},
        {"tipo": "texto", "x": 228.5, "y": 10.5, "largura": 22.0, "altura": 5, "texto": "Valor", "fonte": {"negrito": true}, "alinhamento": "direita"},
        {"tipo": "texto", "x": 253.5, "y": 10.5, "largura": 23.5, "altura": 5, "texto": "Status", "fonte": {"negrito": true}},
        {"tipo": "linha", "x": 0, "y": 16, "largura": 277, "altura": 0}
    ]},
    {"tipo": "detalhe", "altura": 5, "itens": [
        {"tipo": "campo", "x": 0.0, "y": 0, "largura": 17.0, "altura": 5, "campo": "CUSTOMER->ORCAMENTO", "formato": "0"},
        {"tipo": "campo", "x": 20.0, "y": 0, "largura": 19.0, "altura": 5, "campo": "CUSTOMER->DATA", "formato": "dd/mm/yyyy"},
        {"tipo": "campo", "x": 42.0, "y": 0, "largura": 21.0, "altura": 5, "campo": "CUSTOMER->COMPANHIA"},
        {"tipo": "campo", "x": 66.0, "y": 0, "largura": 43.0, "altura": 5, "campo": "CUSTOMER->RAZAO"},
        {"tipo": "campo", "x": 112.0, "y": 0, "largura": 24.0, "altura": 5, "campo": "CUSTOMER->PRODUTO"},
        {"tipo": "campo", "x": 139.0, "y": 0, "largura": 47.5, "altura": 5, "campo": "CUSTOMER->DESCRICAO"},
        {"tipo": "campo", "x": 189.5, "y": 0, "largura": 14.0, "altura": 5, "campo": "CUSTOMER->QTDE", "formato": "#,##0.00", "alinhamento": "direita"},
        {"tipo": "campo", "x": 206.5, "y": 0, "largura": 19.0, "altura": 5, "campo": "CUSTOMER->PRECODESCONTO", "formato": "#,##0.00", "alinhamento": "direita"},
        {"tipo": "campo", "x": 228.5, "y": 0, "largura": 22.0, "altura": 5, "campo": "CUSTOMER->VALORCOMDESCONTO", "formato": "#,##0.00", "alinhamento": "direita"},
        {"tipo": "campo", "x": 253.5, "y": 0, "largura": 23.5, "altura": 5, "campo": "CUSTOMER->STATUS"}
    ]},
    {"tipo": "rodape_relatorio", "altura": 12, "itens": [
        {"tipo": "linha", "x": 0, "y": 0.5, "largura": 277, "altura": 0},
        {"tipo": "texto", "x": 0, "y": 1, "largura": 60, "altura": 5, "texto": "Total geral", "fonte": {"negrito": true}},
        {"tipo": "soma", "x": 228.5, "y": 1, "largura": 22.0, "altura": 5, "campo": "CUSTOMER->VALORCOMDESCONTO", "nivel": 0, "formato": "#,##0.00", "alinhamento": "direita", "fonte": {"negrito": true}},
        {"tipo": "texto", "x": 0, "y": 6, "largura": 32, "altura": 5, "texto": "Total de registros:", "fonte": {"negrito": true}},
        {"tipo": "contagem", "x": 32, "y": 6, "largura": 20, "altura": 5, "nivel": 0}
    ]}
  ]
}
