{
  "versao": 1,
  "titulo": "Vendas por origem",
  "pagina": {"tamanho": "A4", "orientacao": "retrato", "margens": {"esquerda": 10, "topo": 10, "direita": 10, "base": 10}},
  "fonte": {"familia": "DejaVu Sans", "tamanho": 8},
  "duas_passagens": true,
  "ordenacao": ["CUSTOMER->ORIGEM_VENDA", "CUSTOMER->PRODUTO", "CUSTOMER->DATA"],
  "faixas": [
    {"tipo": "cabecalho_pagina", "altura": 17, "itens": [
        {"tipo": "texto", "x": 0, "y": 0, "largura": 120, "altura": 6, "texto": "{titulo}", "fonte": {"tamanho": 12, "negrito": true}},
        {"tipo": "pagina", "x": 140, "y": 0, "largura": 50, "altura": 5, "texto": "Página {pagina} de {paginas}", "alinhamento": "direita"},
        {"tipo": "data", "x": 140, "y": 5, "largura": 50, "altura": 4, "alinhamento": "direita"},
        {"tipo": "linha", "x": 0, "y": 10, "largura": 190, "altura": 0},
        {"tipo": "texto", "x": 0.0, "y": 10.5, "largura": 19.5, "altura": 5, "texto": "Data", "fonte": {"negrito": true}},
        {"tipo": "texto", "x": 22.5, "y": 10.5, "largura": 15.5, "altura": 5, "texto": "Pedido", "fonte": {"negrito": true}, "alinhamento": "direita"},
        {"tipo": "texto", "x": 41.0, "y": 10.5, "largura": 58.0, "altura": 5, "texto": "Companhia", "fonte": {"negrito": true}},
        {"tipo": "texto", "x": 102.0, "y": 10.5, "largura": 29.0, "altura": 5, "texto": "Vendedor", "fonte": {"negrito": true}},
        {"tipo": "texto", "x": 134.0, "y": 10.5, "largura": 21.5, "altura": 5, "texto": "Qtde", "fonte": {"negrito": true}, "alinhamento": "direita"},
        {"tipo": "texto", "x": 158.5, "y": 10.5, "largura": 31.5, "altura": 5, "texto": "Valor", "fonte": {"negrito": true}, "alinhamento": "direita"},
        {"tipo": "linha", "x": 0, "y": 16, "largura": 190, "altura": 0}
    ]},
    {"tipo": "cabecalho_grupo", "nivel": 1, "altura": 7, "itens": [
        {"tipo": "texto", "x": 0, "y": 1, "largura": 18, "altura": 5, "texto": "Origem:", "fonte": {"negrito": true}},
        {"tipo": "campo", "x": 18, "y": 1, "largura": 90, "altura": 5, "campo": "CUSTOMER->ORIGEM_VENDA", "fonte": {"negrito": true}}
    ]},
    {"tipo": "cabecalho_grupo", "nivel": 2, "altura": 6, "itens": [
        {"tipo": "texto", "x": 4, "y": 0.5, "largura": 18, "altura": 5, "texto": "Produto:", "fonte": {"italico": true}},
        {"tipo": "campo", "x": 22, "y": 0.5, "largura": 30, "altura": 5, "campo": "CUSTOMER->PRODUTO", "fonte": {"italico": true}},
        {"tipo": "campo", "x": 54, "y": 0.5, "largura": 100, "altura": 5, "campo": "CUSTOMER->DESCRICAO", "fonte": {"italico": true}}
    ]},
    {"tipo": "detalhe", "altura": 5, "itens": [
        {"tipo": "campo", "x": 0.0, "y": 0, "largura": 19.5, "altura": 5, "campo": "CUSTOMER->DATA", "formato": "dd/mm/yyyy"},
        {"tipo": "campo", "x": 22.5, "y": 0, "largura": 15.5, "altura": 5, "campo": "CUSTOMER->VENDA", "formato": "0", "alinhamento": "direita"},
        {"tipo": "campo", "x": 41.0, "y": 0, "largura": 58.0, "altura": 5, "campo": "CUSTOMER->COMPANHIA"},
        {"tipo": "campo", "x": 102.0, "y": 0, "largura": 29.0, "altura": 5, "campo": "CUSTOMER->VENDEDOR_VENDA"},
        {"tipo": "campo", "x": 134.0, "y": 0, "largura": 21.5, "altura": 5, "campo": "CUSTOMER->QTDE", "formato": "#,##0.00", "alinhamento": "direita"},
        {"tipo": "campo", "x": 158.5, "y": 0, "largura": 31.5, "altura": 5, "campo": "CUSTOMER->VALOR", "formato": "#,##0.00", "alinhamento": "direita"}
    ]},
    {"tipo": "rodape_grupo", "nivel": 2, "altura": 6, "itens": [
        {"tipo": "texto", "x": 0, "y": 0.5, "largura": 60, "altura": 5, "texto": "Total do produto"},
        {"tipo": "soma", "x": 134.0, "y": 0.5, "largura": 21.5, "altura": 5, "campo": "CUSTOMER->QTDE", "alinhamento": "direita", "fonte": {"negrito": true}},
        {"tipo": "soma", "x": 158.5, "y": 0.5, "largura": 31.5, "altura": 5, "campo": "CUSTOMER->VALOR", "alinhamento": "direita", "fonte": {"negrito": true}}
    ]},
    {"tipo": "rodape_grupo", "nivel": 1, "altura": 8, "itens": [
        {"tipo": "linha", "x": 158.5, "y": 0.5, "largura": 31.5, "altura": 0},
        {"tipo": "texto", "x": 0, "y": 1, "largura": 60, "altura": 5, "texto": "Total da origem", "fonte": {"negrito": true}},
        {"tipo": "soma", "x": 158.5, "y": 1, "largura": 31.5, "altura": 5, "campo": "CUSTOMER->VALOR", "alinhamento": "direita", "fonte": {"negrito": true}}
    ]},
    {"tipo": "rodape_relatorio", "altura": 12, "itens": [
        {"tipo": "linha", "x": 0, "y": 0.5, "largura": 190, "altura": 0},
        {"tipo": "texto", "x": 0, "y": 1, "largura": 60, "altura": 5, "texto": "Total geral", "fonte": {"negrito": true}},
        {"tipo": "soma", "x": 158.5, "y": 1, "largura": 31.5, "altura": 5, "campo": "CUSTOMER->VALOR", "nivel": 0, "formato": "#,##0.00", "alinhamento": "direita", "fonte": {"negrito": true}},
        {"tipo": "texto", "x": 0, "y": 6, "largura": 32, "altura": 5, "texto": "Total de registros:", "fonte": {"negrito": true}},
        {"tipo": "contagem", "x": 32, "y": 6, "largura": 20, "altura": 5, "nivel": 0}
    ]}
  ]
}
