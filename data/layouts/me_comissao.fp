{
  "versao": 1,
  "titulo": "Comissão por vendedor",
  "pagina": {"tamanho": "A4", "orientacao": "retrato", "margens": {"esquerda": 10, "topo": 10, "direita": 10, "base": 10}},
  "fonte": {"familia": "DejaVu Sans", "tamanho": 8},
  "duas_passagens": true,
  "ordenacao": ["CUSTOMER->VENDEDOR_VENDA", "CUSTOMER->DATA"],
  "faixas": [
    {"tipo": "cabecalho_pagina", "altura": 17, "itens": [
        {"tipo": "texto", "x": 0, "y": 0, "largura": 120, "altura": 6, "texto": "{titulo}", "fonte": {"tamanho": 12, "negrito": true}},
        {"tipo": "pagina", "x": 140, "y": 0, "largura": 50, "altura": 5, "texto": "Página {pagina} de {paginas}", "alinhamento": "direita"},
        {"tipo": "data", "x": 140, "y": 5, "largura": 50, "altura": 4, "alinhamento": "direita"},
        {"tipo": "linha", "x": 0, "y": 10, "largura": 190, "altura": 0},
        {"tipo": "texto", "x": 0.0, "y": 10.5, "largura": 16.0, "altura": 5, "texto": "Data", "fonte": {"negrito": true}},
        {"tipo": "texto", "x": 19.0, "y": 10.5, "largura": 12.5, "altura": 5, "texto": "Pedido", "fonte": {"negrito": true}, "alinhamento": "direita"},
        {"tipo": "texto", "x": 34.5, "y": 10.5, "largura": 31.0, "altura": 5, "texto": "Companhia", "fonte": {"negrito": true}},
        {"tipo": "texto", "x": 68.5, "y": 10.5, "largura": 20.0, "altura": 5, "texto": "Produto", "fonte": {"negrito": true}},
        {"tipo": "texto", "x": 91.5, "y": 10.5, "largura": 13.0, "altura": 5, "texto": "Qtde", "fonte": {"negrito": true}, "alinhamento": "direita"},
        {"tipo": "texto", "x": 107.5, "y": 10.5, "largura": 22.0, "altura": 5, "texto": "Valor", "fonte": {"negrito": true}, "alinhamento": "direita"},
        {"tipo": "texto", "x": 132.5, "y": 10.5, "largura": 11.5, "altura": 5, "texto": "Com. %", "fonte": {"negrito": true}, "alinhamento": "direita"},
        {"tipo": "texto", "x": 170.0, "y": 10.5, "largura": 20.0, "altura": 5, "texto": "Situação", "fonte": {"negrito": true}},
        {"tipo": "linha", "x": 0, "y": 16, "largura": 190, "altura": 0},
        {"tipo": "texto", "x": 147.0, "y": 10.5, "largura": 20.0, "altura": 5, "texto": "Comissão", "fonte": {"negrito": true}, "alinhamento": "direita"}
    ]},
    {"tipo": "cabecalho_grupo", "nivel": 1, "altura": 7, "itens": [
        {"tipo": "texto", "x": 0, "y": 1, "largura": 22, "altura": 5, "texto": "Vendedor:", "fonte": {"negrito": true}},
        {"tipo": "campo", "x": 22, "y": 1, "largura": 90, "altura": 5, "campo": "CUSTOMER->VENDEDOR_VENDA", "fonte": {"negrito": true}}
    ]},
    {"tipo": "detalhe", "altura": 5, "itens": [
        {"tipo": "campo", "x": 0.0, "y": 0, "largura": 16.0, "altura": 5, "campo": "CUSTOMER->DATA", "formato": "dd/mm/yyyy"},
        {"tipo": "campo", "x": 19.0, "y": 0, "largura": 12.5, "altura": 5, "campo": "CUSTOMER->VENDA", "formato": "0", "alinhamento": "direita"},
        {"tipo": "campo", "x": 34.5, "y": 0, "largura": 31.0, "altura": 5, "campo": "CUSTOMER->COMPANHIA"},
        {"tipo": "campo", "x": 68.5, "y": 0, "largura": 20.0, "altura": 5, "campo": "CUSTOMER->PRODUTO"},
        {"tipo": "campo", "x": 91.5, "y": 0, "largura": 13.0, "altura": 5, "campo": "CUSTOMER->QTDE", "formato": "#,##0.00", "alinhamento": "direita"},
        {"tipo": "campo", "x": 107.5, "y": 0, "largura": 22.0, "altura": 5, "campo": "CUSTOMER->VALOR", "formato": "#,##0.00", "alinhamento": "direita"},
        {"tipo": "campo", "x": 132.5, "y": 0, "largura": 11.5, "altura": 5, "campo": "CUSTOMER->COMISSAO", "formato": "#,##0.00", "alinhamento": "direita"},
        {"tipo": "campo", "x": 170.0, "y": 0, "largura": 20.0, "altura": 5, "campo": "CUSTOMER->STATUS"},
        {"tipo": "campo", "x": 147.0, "y": 0, "largura": 20.0, "altura": 5, "campo": "CUSTOMER->VALORCOMISSAO", "formato": "#,##0.00", "alinhamento": "direita"}
    ]},
    {"tipo": "rodape_grupo", "nivel": 1, "altura": 8, "itens": [
        {"tipo": "linha", "x": 107.5, "y": 0.5, "largura": 59.5, "altura": 0},
        {"tipo": "texto", "x": 0, "y": 1, "largura": 60, "altura": 5, "texto": "Total do vendedor", "fonte": {"negrito": true}},
        {"tipo": "soma", "x": 107.5, "y": 1, "largura": 22.0, "altura": 5, "campo": "CUSTOMER->VALOR", "alinhamento": "direita", "fonte": {"negrito": true}},
        {"tipo": "soma", "x": 147.0, "y": 1, "largura": 20.0, "altura": 5, "campo": "CUSTOMER->VALORCOMISSAO", "alinhamento": "direita", "fonte": {"negrito": true}}
    ]},
    {"tipo": "rodape_relatorio", "altura": 12, "itens": [
        {"tipo": "linha", "x": 0, "y": 0.5, "largura": 190, "altura": 0},
        {"tipo": "texto", "x": 0, "y": 1, "largura": 60, "altura": 5, "texto": "Total geral", "fonte": {"negrito": true}},
        {"tipo": "soma", "x": 107.5, "y": 1, "largura": 22.0, "altura": 5, "campo": "CUSTOMER->VALOR", "nivel": 0, "formato": "#,##0.00", "alinhamento": "direita", "fonte": {"negrito": true}},
        {"tipo": "soma", "x": 147.0, "y": 1, "largura": 20.0, "altura": 5, "campo": "CUSTOMER->VALORCOMISSAO", "nivel": 0, "formato": "#,##0.00", "alinhamento": "direita", "fonte": {"negrito": true}},
        {"tipo": "texto", "x": 0, "y": 6, "largura": 32, "altura": 5, "texto": "Linhas de venda:", "fonte": {"negrito": true}},
        {"tipo": "contagem", "x": 32, "y": 6, "largura": 20, "altura": 5, "nivel": 0}
    ]}
  ]
}
