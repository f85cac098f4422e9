{
  "versao": 1,
  "pagina": {"tamanho": "A4", "orientacao": "retrato", "margens": {"esquerda": 10, "topo": 10, "direita": 10, "base": 10}},
  "fonte": {"familia": "DejaVu Sans", "tamanho": 8},
  "duas_passagens": true,
  "titulo": "Contas a pagar por companhia",
  "ordenacao": ["CUSTOMER->CODIGO", "CUSTOMER->VENCIMENTO"],
  "faixas": [
    {"tipo": "cabecalho_pagina", "altura": 17, "itens": [
        {"tipo": "texto", "x": 0, "y": 0, "largura": 120, "altura": 6, "texto": "{titulo}", "fonte": {"tamanho": 12, "negrito": true}},
        {"tipo": "pagina", "x": 140, "y": 0, "largura": 50, "altura": 5, "texto": "Página {pagina} de {paginas}", "alinhamento": "direita"},
        {"tipo": "data", "x": 140, "y": 5, "largura": 50, "altura": 4, "alinhamento": "direita"},
        {"tipo": "linha", "x": 0, "y": 10, "largura": 190, "altura": 0},
        {"tipo": "texto", "x": 0.0, "y": 10.5, "largura": 34.0, "altura": 5, "texto": "Vencimento", "fonte": {"negrito": true}},
        {"tipo": "texto", "x": 37.0, "y": 10.5, "largura": 42.0, "altura": 5, "texto": "Documento", "fonte": {"negrito": true}},
        {"tipo": "texto", "x": 82.0, "y": 10.5, "largura": 34.0, "altura": 5, "texto": "N. Doc.", "fonte": {"negrito": true}},
        {"tipo": "texto", "x": 119.0, "y": 10.5, "largura": 42.0, "altura": 5, "texto": "Status", "fonte": {"negrito": true}},
        {"tipo": "texto", "x": 164.0, "y": 10.5, "largura": 26.0, "altura": 5, "texto": "Valor", "fonte": {"negrito": true}, "alinhamento": "direita"},
        {"tipo": "linha", "x": 0, "y": 16, "largura": 190, "altura": 0}
    ]},
    {"tipo": "cabecalho_grupo", "nivel": 1, "altura": 7, "itens": [
        {"tipo": "campo", "x": 0, "y": 1, "largura": 30, "altura": 5, "campo": "CUSTOMER->CODIGO", "fonte": {"negrito": true}},
        {"tipo": "campo", "x": 32, "y": 1, "largura": 100, "altura": 5, "campo": "CUSTOMER->RAZAO_COMP", "fonte": {"negrito": true}}
    ]},
    {"tipo": "detalhe", "altura": 5, "itens": [
        {"tipo": "campo", "x": 0.0, "y": 0, "largura": 34.0, "altura": 5, "campo": "CUSTOMER->VENCIMENTO", "formato": "dd/mm/yyyy"},
        {"tipo": "campo", "x": 37.0, "y": 0, "largura": 42.0, "altura": 5, "campo": "CUSTOMER->DOCUMENTO"},
        {"tipo": "campo", "x": 82.0, "y": 0, "largura": 34.0, "altura": 5, "campo": "CUSTOMER->NDOC"},
        {"tipo": "campo", "x": 119.0, "y": 0, "largura": 42.0, "altura": 5, "campo": "CUSTOMER->DESCRICAO"},
        {"tipo": "campo", "x": 164.0, "y": 0, "largura": 26.0, "altura": 5, "campo": "CUSTOMER->VALOR", "formato": "#,##0.00", "alinhamento": "direita"}
    ]},
    {"tipo": "rodape_grupo", "nivel": 1, "altura": 7, "itens": [
        {"tipo": "linha", "x": 164.0, "y": 0.5, "largura": 26.0, "altura": 0},
        {"tipo": "texto", "x": 0, "y": 1, "largura": 60, "altura": 5, "texto": "Total da companhia", "fonte": {"negrito": true}},
        {"tipo": "soma", "x": 164.0, "y": 1, "largura": 26.0, "altura": 5, "campo": "CUSTOMER->VALOR", "alinhamento": "direita", "fonte": {"negrito": true}}
    ]},
    {"tipo": "rodape_relatorio", "altura": 12, "itens": [
        {"tipo": "linha", "x": 0, "y": 0.5, "largura": 190, "altura": 0},
        {"tipo": "texto", "x": 0, "y": 1, "largura": 60, "altura": 5, "texto": "Total geral", "fonte": {"negrito": true}},
        {"tipo": "soma", "x": 164.0, "y": 1, "largura": 26.0, "altura": 5, "campo": "CUSTOMER->VALOR", "nivel": 0, "formato": "#,##0.00", "alinhamento": "direita", "fonte": {"negrito": true}},
        {"tipo": "texto", "x": 0, "y": 6, "largura": 32, "altura": 5, "texto": "Total de registros:", "fonte": {"negrito": true}},
        {"tipo": "contagem", "x": 32, "y": 6, "largura": 20, "altura": 5, "nivel": 0}
    ]}
  ]
}
