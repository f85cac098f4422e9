{
  "versao": 1,
  "titulo": "Movimentos de estoque",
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
        {"tipo": "texto", "x": 0.0, "y": 10.5, "largura": 13.0, "altura": 5, "texto": "ID", "fonte": {"negrito": true}},
        {"tipo": "texto", "x": 16.0, "y": 10.5, "largura": 18.5, "altura": 5, "texto": "Data", "fonte": {"negrito": true}},
        {"tipo": "texto", "x": 37.5, "y": 10.5, "largura": 16.5, "altura": 5, "texto": "Movimento", "fonte": {"negrito": true}},
        {"tipo": "texto", "x": 57.0, "y": 10.5, "largura": 28.0, "altura": 5, "texto": "Tipo", "fonte": {"negrito": true}},
        {"tipo": "texto", "x": 88.0, "y": 10.5, "largura": 37.0, "altura": 5, "texto": "Companhia", "fonte": {"negrito": true}},
        {"tipo": "texto", "x": 128.0, "y": 10.5, "largura": 23.0, "altura": 5, "texto": "Produto", "fonte": {"negrito": true}},
        {"tipo": "texto", "x": 154.0, "y": 10.5, "largura": 55.5, "altura": 5, "texto": "Descrição", "fonte": {"negrito": true}},
        {"tipo": "texto", "x": 212.5, "y": 10.5, "largura": 16.5, "altura": 5, "texto": "Qtde", "fonte": {"negrito": true}, "alinhamento": "direita"},
        {"tipo": "texto", "x": 232.0, "y": 10.5, "largura": 18.5, "altura": 5, "texto": "Preço", "fonte": {"negrito": true}, "alinhamento": "direita"},
        {"tipo": "texto", "x": 253.5, "y": 10.5, "largura": 23.5, "altura": 5, "texto": "Valor", "fonte": {"negrito": true}, "alinhamento": "direita"},
        {"tipo": "linha", "x": 0, "y": 16, "largura": 277, "altura": 0}
    ]},
    {"tipo": "detalhe", "altura": 5, "itens": [
        {"tipo": "campo", "x": 0.0, "y": 0, "largura": 13.0, "altura": 5, "campo": "CUSTOMER->ID_MOV", "formato": "0"},
        {"tipo": "campo", "x": 16.0, "y": 0, "largura": 18.5, "altura": 5, "campo": "CUSTOMER->DATA", "formato": "dd/mm/yyyy"},
        {"tipo": "campo", "x": 37.5, "y": 0, "largura": 16.5, "altura": 5, "campo": "CUSTOMER->MOVIMENTO"},
        {"tipo": "campo", "x": 57.0, "y": 0, "largura": 28.0, "altura": 5, "campo": "CUSTOMER->STATUS"},
        {"tipo": "campo", "x": 88.0, "y": 0, "largura": 37.0, "altura": 5, "campo": "CUSTOMER->COMPANHIA"},
        {"tipo": "campo", "x": 128.0, "y": 0, "largura": 23.0, "altura": 5, "campo": "CUSTOMER->PRODUTO"},
        {"tipo": "campo", "x": 154.0, "y": 0, "largura": 55.5, "altura": 5, "campo": "CUSTOMER->DESCRICAO"},
        {"tipo": "campo", "x": 212.5, "y": 0, "largura": 16.5, "altura": 5, "campo": "CUSTOMER->QTDE", "formato": "#,##0.00", "alinhamento": "direita"},
        {"tipo": "campo", "x": 232.0, "y": 0, "largura": 18.5, "altura": 5, "campo": "CUSTOMER->PRECO", "formato": "#,##0.00", "alinhamento": "direita"},
        {"tipo": "campo", "x": 253.5, "y": 0, "largura": 23.5, "altura": 5, "campo": "CUSTOMER->VALOR", "formato": "#,##0.00", "alinhamento": "direita"}
    ]},
    {"tipo": "rodape_relatorio", "altura": 12, "itens": [
        {"tipo": "linha", "x": 0, "y": 0.5, "largura": 277, "altura": 0},
        {"tipo": "texto", "x": 0, "y": 1, "largura": 60, "altura": 5, "texto": "Total geral", "fonte": {"negrito": true}},
        {"tipo": "soma", "x": 253.5, "y": 1, "largura": 23.5, "altura": 5, "campo": "CUSTOMER->VALOR", "nivel": 0, "formato": "#,##0.00", "alinhamento": "direita", "fonte": {"negrito": true}},
        {"tipo": "texto", "x": 0, "y": 6, "largura": 32, "altura": 5, "texto": "Total de registros:", "fonte": {"negrito": true}},
        {"tipo": "contagem", "x": 32, "y": 6, "largura": 20, "altura": 5, "nivel": 0}
    ]}
  ]
}
