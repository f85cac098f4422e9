{
  "versao": 1,
  "titulo": "Vendas gerais",
  "pagina": {"tamanho": "A4", "orientacao": "retrato", "margens": {"esquerda": 10, "topo": 10, "direita": 10, "base": 10}},
  "fonte": {"familia": "DejaVu Sans", "tamanho": 8},
  "duas_passagens": true,
  "ordenacao": ["CUSTOMER->VENDA"],
  "faixas": [
    {"tipo": "cabecalho_pagina", "altura": 17, "itens": [
        {"tipo": "texto", "x": 0, "y": 0, "largura": 120, "altura": 6, "texto": "{titulo}", "fonte": {"tamanho": 12, "negrito": true}},
        {"tipo": "pagina", "x": 140, "y": 0, "largura": 50, "altura": 5, "texto": "Página {pagina} de {paginas}", "alinhamento": "direita"},
        {"tipo": "data", "x": 140, "y": 5, "largura": 50, "altura": 4, "alinhamento": "direita"},
        {"tipo": "linha", "x": 0, "y": 10, "largura": 190, "altura": 0},
        {"tipo": "texto", "x": 0.0, "y": 10.5, "largura": 29.0, "altura": 5, "texto": "Produto", "fonte": {"negrito": true}},
        {"tipo": "texto", "x": 32.0, "y": 10.5, "largura": 68.0, "altura": 5, "texto": "Descrição", "fonte": {"negrito": true}},
        {"tipo": "texto", "x": 103.0, "y": 10.5, "largura": 17.5, "altura": 5, "texto": "Qtde", "fonte": {"negrito": true}, "alinhamento": "direita"},
        {"tipo": "texto", "x": 123.5, "y": 10.5, "largura": 21.5, "altura": 5, "texto": "Preço", "fonte": {"negrito": true}, "alinhamento": "direita"},
        {"tipo": "texto", "x": 148.0, "y": 10.5, "largura": 24.0, "altura": 5, "texto": "Valor", "fonte": {"negrito": true}, "alinhamento": "direita"},
        {"tipo": "texto", "x": 175.0, "y": 10.5, "largura": 15.0, "altura": 5, "texto": "Situação", "fonte": {"negrito": true}},
        {"tipo": "linha", "x": 0, "y": 16, "largura": 190, "altura": 0}
    ]},
    {"tipo": "cabecalho_grupo", "nivel": 1, "altura": 7, "itens": [
        {"tipo": "texto", "x": 0, "y": 1, "largura": 16, "altura": 5, "texto": "Pedido:", "fonte": {"negrito": true}},
        {"tipo": "campo", "x": 16, "y": 1, "largura": 20, "altura": 5, "campo": "CUSTOMER->VENDA", "formato": "0", "fonte": {"negrito": true}},
        {"tipo": "campo", "x": 38, "y": 1, "largura": 22, "altura": 5, "campo": "CUSTOMER->DATA", "formato": "dd/mm/yyyy", "fonte": {"negrito": true}},
        {"tipo": "campo", "x": 62, "y": 1, "largura": 80, "altura": 5, "campo": "CUSTOMER->COMPANHIA", "fonte": {"negrito": true}}
    ]},
    {"tipo": "detalhe", "altura": 5, "itens": [
        {"tipo": "campo", "x": 0.0, "y": 0, "largura": 29.0, "altura": 5, "campo": "CUSTOMER->PRODUTO"},
        {"tipo": "campo", "x": 32.0, "y": 0, "largura": 68.0, "altura": 5, "campo": "CUSTOMER->DESCRICAO"},
        {"tipo": "campo", "x": 103.0, "y": 0, "largura": 17.5, "altura": 5, "campo": "CUSTOMER->QTDE", "formato": "#,##0.00", "alinhamento": "direita"},
        {"tipo": "campo", "x": 123.5, "y": 0, "largura": 21.5, "altura": 5, "campo": "CUSTOMER->PRECO", "formato": "#,##0.00", "alinhamento": "direita"},
        {"tipo": "campo", "x": 148.0, "y": 0, "largura": 24.0, "altura": 5, "campo": "CUSTOMER->VALOR", "formato": "#,##0.00", "alinhamento": "direita"},
        {"tipo": "campo", "x": 175.0, "y": 0, "largura": 15.0, "altura": 5, "campo": "CUSTOMER->STATUS"}
    ]},
    {"tipo": "rodape_grupo", "nivel": 1, "altura": 8, "itens": [
        {"tipo": "linha", "x": 148.0, "y": 0.5, "largura": 24.0, "altura": 0},
        {"tipo": "texto", "x": 0, "y": 1, "largura": 60, "altura": 5, "texto": "Total do pedido", "fonte": {"negrito": true}},
        {"tipo": "soma", "x": 148.0, "y": 1, "largura": 24.0, "altura": 5, "campo": "CUSTOMER->VALOR", "alinhamento": "direita", "fonte": {"negrito": true}}
    ]},
    {"tipo": "rodape_relatorio", "altura": 12, "itens": [
        {"tipo": "linha", "x": 0, "y": 0.5, "largura": 190, "altura": 0},
        {"tipo": "texto", "x": 0, "y": 1, "largura": 60, "altura": 5, "texto": "Total geral", "fonte": {"negrito": true}},
        {"tipo": "soma", "x": 148.0, "y": 1, "largura": 24.0, "altura": 5, "campo": "CUSTOMER->VALOR", "nivel": 0, "formato": "#,##0.00", "alinhamento": "direita", "fonte": {"negrito": true}},
        {"tipo": "texto", "x": 0, "y": 6, "largura": 32, "altura": 5, "texto": "Total de registros:", "fonte": {"negrito": true}},
        {"tipo": "contagem", "x": 32, "y": 6, "largura": 20, "altura": 5, "nivel": 0}
    ]}
  ]
}
