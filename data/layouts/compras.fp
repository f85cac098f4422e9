{
  "versao": 1,
  "pagina": {"tamanho": "A4", "orientacao": "retrato", "margens": {"esquerda": 10, "topo": 10, "direita": 10, "base": 10}},
  "fonte": {"familia": "DejaVu Sans", "tamanho": 8},
  "duas_passagens": true,
  "titulo": "Pedidos de compra",
  "ordenacao": [],
  "faixas": [
    {"tipo": "cabecalho_pagina", "altura": 17, "itens": [
        {"tipo": "texto", "x": 0, "y": 0, "largura": 120, "altura": 6, "texto": "{titulo}", "fonte": {"tamanho": 12, "negrito": true}},
        {"tipo": "pagina", "x": 140, "y": 0, "largura": 50, "altura": 5, "texto": "Página {pagina} de {paginas}", "alinhamento": "direita"},
        {"tipo": "data", "x": 140, "y": 5, "largura": 50, "altura": 4, "alinhamento": "direita"},
        {"tipo": "linha", "x": 0, "y": 10, "largura": 190, "altura": 0},
        {"tipo": "linha", "x": 0, "y": 16, "largura": 190, "altura": 0},
        {"tipo": "texto", "x": 0.0, "y": 10.5, "largura": 13.0, "altura": 5, "texto": "Compra", "fonte": {"negrito": true}},
        {"tipo": "texto", "x": 16.0, "y": 10.5, "largura": 16.5, "altura": 5, "texto": "Data", "fonte": {"negrito": true}},
        {"tipo": "texto", "x": 35.5, "y": 10.5, "largura": 18.0, "altura": 5, "texto": "Fornecedor", "fonte": {"negrito": true}},
        {"tipo": "texto", "x": 56.5, "y": 10.5, "largura": 29.0, "altura": 5, "texto": "Razão", "fonte": {"negrito": true}},
        {"tipo": "texto", "x": 88.5, "y": 10.5, "largura": 16.5, "altura": 5, "texto": "Produto", "fonte": {"negrito": true}},
        {"tipo": "texto", "x": 108.0, "y": 10.5, "largura": 29.0, "altura": 5, "texto": "Descrição", "fonte": {"negrito": true}},
        {"tipo": "texto", "x": 140.0, "y": 10.5, "largura": 13.0, "altura": 5, "texto": "Qtde", "fonte": {"negrito": true}, "alinhamento": "direita"},
        {"tipo": "texto", "x": 156.0, "y": 10.5, "largura": 22.0, "altura": 5, "texto": "Valor c/ IPI", "fonte": {"negrito": true}, "alinhamento": "direita"},
        {"tipo": "texto", "x": 181.0, "y": 10.5, "largura": 9.0, "altura": 5, "texto": "Status", "fonte": {"negrito": true}}
    ]},
    {"tipo": "detalhe", "altura": 5, "itens": [
        {"tipo": "campo", "x": 0.0, "y": 0, "largura": 13.0, "altura": 5, "campo": "CUSTOMER->COMPRA"},
        {"tipo": "campo", "x": 16.0, "y": 0, "largura": 16.5, "altura": 5, "campo": "CUSTOMER->DATA", "formato": "dd/mm/yyyy"},
        {"tipo": "campo", "x": 35.5, "y": 0, "largura": 18.0, "altura": 5, "campo": "CUSTOMER->COMPANHIA"},
        {"tipo": "campo", "x": 56.5, "y": 0, "largura": 29.0, "altura": 5, "campo": "CUSTOMER->RAZAO"},
        {"tipo": "campo", "x": 88.5, "y": 0, "largura": 16.5, "altura": 5, "campo": "CUSTOMER->PRODUTO"},
        {"tipo": "campo", "x": 108.0, "y": 0, "largura": 29.0, "altura": 5, "campo": "CUSTOMER->DESCRICAO"},
        {"tipo": "campo", "x": 140.0, "y": 0, "largura": 13.0, "altura": 5, "campo": "CUSTOMER->QTDE", "formato": "#,##0.00", "alinhamento": "direita"},
        {"tipo": "campo", "x": 156.0, "y": 0, "largura": 22.0, "altura": 5, "campo": "CUSTOMER->VALOR_C_IPI", "formato": "#,##0.00", "alinhamento": "direita"},
        {"tipo": "campo", "x": 181.0, "y": 0, "largura": 9.0, "altura": 5, "campo": "CUSTOMER->STATUS"}
    ]},
    {"tipo": "rodape_relatorio", "altura": 12, "itens": [
        {"tipo": "linha", "x": 0, "y": 0.5, "largura": 190, "altura": 0},
        {"tipo": "texto", "x": 0, "y": 1, "largura": 60, "altura": 5, "texto": "Total geral", "fonte": {"negrito": true}},
        {"tipo": "soma", "x": 156.0, "y": 1, "largura": 22.0, "altura": 5, "campo": "CUSTOMER->VALOR_C_IPI", "nivel": 0, "formato": "#,##0.00", "alinhamento": "direita", "fonte": {"negrito": true}},
        {"tipo": "texto", "x": 0, "y": 6, "largura": 32, "altura": 5, "texto": "Total de registros:", "fonte": {"negrito": true}},
        {"tipo": "contagem", "x": 32, "y": 6, "largura": 20, "altura": 5, "nivel": 0}
    ]}
  ]
}
