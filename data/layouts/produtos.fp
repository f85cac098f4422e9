{
  "versao": 1,
  "titulo": "Relação de produtos",
  "pagina": {"tamanho": "A4", "orientacao": "retrato", "margens": {"esquerda": 10, "topo": 10, "direita": 10, "base": 10}},
  "fonte": {"familia": "DejaVu Sans", "tamanho": 8},
  "duas_passagens": true,
  "ordenacao": [],
  "faixas": [
    {"tipo": "cabecalho_pagina", "altura": 17, "itens": [
        {"tipo": "texto", "x": 0, "y": 0, "largura": 120, "altura": 6, "texto": "{titulo}", "fonte": {"tamanho": 12, "negrito": true}},
        {"tipo": "pagina", "x": 140, "y": 0, "largura": 50, "altura": 5, "texto": "Página {pagina} de {paginas}", "alinhamento": "direita"},
        {"tipo": "data", "x": 140, "y": 5, "largura": 50, "altura": 4, "alinhamento": "direita"},
        {"tipo": "linha", "x": 0, "y": 10, "largura": 190, "altura": 0},
        {"tipo": "texto", "x": 0.0, "y": 10.5, "largura": 29.5, "altura": 5, "texto": "Código", "fonte": {"negrito": true}},
        {"tipo": "texto", "x": 32.5, "y": 10.5, "largura": 86.0, "altura": 5, "texto": "Descrição", "fonte": {"negrito": true}},
        {"tipo": "texto", "x": 121.5, "y": 10.5, "largura": 11.5, "altura": 5, "texto": "Un.", "fonte": {"negrito": true}},
        {"tipo": "texto", "x": 136.0, "y": 10.5, "largura": 23.5, "altura": 5, "texto": "Saldo", "fonte": {"negrito": true}, "alinhamento": "direita"},
        {"tipo": "texto", "x": 162.5, "y": 10.5, "largura": 27.5, "altura": 5, "texto": "Preço", "fonte": {"negrito": true}, "alinhamento": "direita"},
        {"tipo": "linha", "x": 0, "y": 16, "largura": 190, "altura": 0}
    ]},
    {"tipo": "detalhe", "altura": 5, "itens": [
        {"tipo": "campo", "x": 0.0, "y": 0, "largura": 29.5, "altura": 5, "campo": "CUSTOMER->CODIGO"},
        {"tipo": "campo", "x": 32.5, "y": 0, "largura": 86.0, "altura": 5, "campo": "CUSTOMER->DESCRICAO"},
        {"tipo": "campo", "x": 121.5, "y": 0, "largura": 11.5, "altura": 5, "campo": "CUSTOMER->UNIDADE"},
        {"tipo": "campo", "x": 136.0, "y": 0, "largura": 23.5, "altura": 5, "campo": "CUSTOMER->SALDO", "formato": "#,##0.00", "alinhamento": "direita"},
        {"tipo": "campo", "x": 162.5, "y": 0, "largura": 27.5, "altura": 5, "campo": "CUSTOMER->PRECO1", "formato": "#,##0.00", "alinhamento": "direita"}
    ]},
    {"tipo": "rodape_relatorio", "altura": 7, "itens": [
        {"tipo": "linha", "x": 0, "y": 0.5, "largura": 190, "altura": 0},
        {"tipo": "texto", "x": 0, "y": 1, "largura": 32, "altura": 5, "texto": "Total de registros:", "fonte": {"negrito": true}},
        {"tipo": "contagem", "x": 32, "y": 1, "largura": 20, "altura": 5, "nivel": 0}
    ]}
  ]
}
