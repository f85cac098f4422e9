{
  "versao": 1,
  "titulo": "Receitas e despesas",
  "pagina": {"tamanho": "A4", "orientacao": "paisagem", "margens": {"esquerda": 10, "topo": 10, "direita": 10, "base": 10}},
  "fonte": {"familia": "DejaVu Sans", "tamanho": 8},
  "duas_passagens": true,
  "ordenacao": ["CUSTOMER->TIPO_CONTAS"],
  "faixas": [
    {"tipo": "cabecalho_pagina", "altura": 22, "itens": [
        {"tipo": "texto", "x": 0, "y": 0, "largura": 120, "altura": 6, "texto": "{titulo}", "fonte": {"tamanho": 12, "negrito": true}},
        {"tipo": "pagina", "x": 227, "y": 0, "largura": 50, "altura": 5, "texto": "Página {pagina} de {paginas}", "alinhamento": "direita"},
        {"tipo": "data", "x": 227, "y": 5, "largura": 50, "altura": 4, "alinhamento": "direita"},
        {"tipo": "texto", "x": 0, "y": 6, "largura": 14, "altura": 4, "texto": "Período:", "fonte": {"negrito": true}},
        {"tipo": "campo", "x": 14, "y": 6, "largura": 20, "altura": 4, "campo": "CUSTOMER->PERIODO1"},
        {"tipo": "texto", "x": 35, "y": 6, "largura": 4, "altura": 4, "texto": "a"},
        {"tipo": "campo", "x": 40, "y": 6, "largura": 20, "altura": 4, "campo": "CUSTOMER->PERIODO2"},
        {"tipo": "linha", "x": 0, "y": 15, "largura": 277, "altura": 0},
        {"tipo": "texto", "x": 0.0, "y": 15.5, "largura": 21.5, "altura": 5, "texto": "Tipo", "fonte": {"negrito": true}},
        {"tipo": "texto", "x": 24.5, "y": 15.5, "largura": 37.5, "altura": 5, "texto": "Categoria", "fonte": {"negrito": true}},
        {"tipo": "texto", "x": 65.0, "y": 15.5, "largura": 37.5, "altura": 5, "texto": "Subcategoria", "fonte": {"negrito": true}},
        {"tipo": "texto", "x": 105.5, "y": 15.5, "largura": 43.0, "altura": 5, "texto": "Companhia", "fonte": {"negrito": true}},
        {"tipo": "texto", "x": 151.5, "y": 15.5, "largura": 32.0, "altura": 5, "texto": "Caixa", "fonte": {"negrito": true}},
        {"tipo": "texto", "x": 186.5, "y": 15.5, "largura": 32.0, "altura": 5, "texto": "Documento", "fonte": {"negrito": true}},
        {"tipo": "texto", "x": 221.5, "y": 15.5, "largura": 26.5, "altura": 5, "texto": "Nº Doc.", "fonte": {"negrito": true}},
        {"tipo": "texto", "x": 251.0, "y": 15.5, "largura": 26.0, "altura": 5, "texto": "Valor", "fonte": {"negrito": true}, "alinhamento": "direita"},
        {"tipo": "linha", "x": 0, "y": 21, "largura": 277, "altura": 0}
    ]},
    {"tipo": "detalhe", "altura": 5, "itens": [
        {"tipo": "campo", "x": 0.0, "y": 0, "largura": 21.5, "altura": 5, "campo": "CUSTOMER->TIPO_CONTAS"},
        {"tipo": "campo", "x": 24.5, "y": 0, "largura": 37.5, "altura": 5, "campo": "CUSTOMER->CATEGORIA"},
        {"tipo": "campo", "x": 65.0, "y": 0, "largura": 37.5, "altura": 5, "campo": "CUSTOMER->SUBCATEGORIA"},
        {"tipo": "campo", "x": 105.5, "y": 0, "largura": 43.0, "altura": 5, "campo": "CUSTOMER->COMPANHIA"},
        {"tipo": "campo", "x": 151.5, "y": 0, "largura": 32.0, "altura": 5, "campo": "CUSTOMER->CAIXA"},
        {"tipo": "campo", "x": 186.5, "y": 0, "largura": 32.0, "altura": 5, "campo": "CUSTOMER->DOCUMENTO"},
        {"tipo": "campo", "x": 221.5, "y": 0, "largura": 26.5, "altura": 5, "campo": "CUSTOMER->NDOC"},
        {"tipo": "campo", "x": 251.0, "y": 0, "largura": 26.0, "altura": 5, "campo": "CUSTOMER->VALOR", "formato": "#,##0.00", "alinhamento": "direita"}
    ]},
    {"tipo": "rodape_grupo", "nivel": 1, "altura": 7, "itens": [
        {"tipo": "linha", "x": 251.0, "y": 0.5, "largura": 26.0, "altura": 0},
        {"tipo": "texto", "x": 0, "y": 1, "largura": 10, "altura": 5, "texto": "Total", "fonte": {"negrito": true}},
        {"tipo": "campo", "x": 10, "y": 1, "largura": 40, "altura": 5, "campo": "CUSTOMER->TIPO_CONTAS", "fonte": {"negrito": true}},
        {"tipo": "soma", "x": 251.0, "y": 1, "largura": 26.0, "altura": 5, "campo": "CUSTOMER->VALOR", "alinhamento": "direita", "fonte": {"negrito": true}}
    ]},
    {"tipo": "rodape_relatorio", "altura": 7, "itens": [
        {"tipo": "linha", "x": 0, "y": 0.5, "largura": 277, "altura": 0},
        {"tipo": "texto", "x": 0, "y": 1, "largura": 32, "altura": 5, "texto": "Total de registros:", "fonte": {"negrito": true}},
        {"tipo": "contagem", "x": 32, "y": 1, "largura": 20, "altura": 5, "nivel": 0}
    ]}
  ]
}
