{
  "versao": 1,
  "titulo": "Relação de caixas",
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
        {"tipo": "texto", "x": 0.0, "y": 10.5, "largura": 39.0, "altura": 5, "texto": "Caixa", "fonte": {"negrito": true}},
        {"tipo": "texto", "x": 42.0, "y": 10.5, "largura": 58.5, "altura": 5, "texto": "Descrição", "fonte": {"negrito": true}},
        {"tipo": "texto", "x": 103.5, "y": 10.5, "largura": 24.5, "altura": 5, "texto": "Agência", "fonte": {"negrito": true}},
        {"tipo": "texto", "x": 131.0, "y": 10.5, "largura": 29.0, "altura": 5, "texto": "Conta", "fonte": {"negrito": true}},
        {"tipo": "texto", "x": 163.0, "y": 10.5, "largura": 27.0, "altura": 5, "texto": "Saldo", "fonte": {"negrito": true}, "alinhamento": "direita"},
        {"tipo": "linha", "x": 0, "y": 16, "largura": 190, "altura": 0}
    ]},
    {"tipo": "detalhe", "altura": 5, "itens": [
        {"tipo": "campo", "x": 0.0, "y": 0, "largura": 39.0, "altura": 5, "campo": "CUSTOMER->CAIXA"},
        {"tipo": "campo", "x": 42.0, "y": 0, "largura": 58.5, "altura": 5, "campo": "CUSTOMER->DESCRICAO"},
        {"tipo": "campo", "x": 103.5, "y": 0, "largura": 24.5, "altura": 5, "campo": "CUSTOMER->AGENCIA"},
        {"tipo": "campo", "x": 131.0, "y": 0, "largura": 29.0, "altura": 5, "campo": "CUSTOMER->CONTA"},
        {"tipo": "campo", "x": 163.0, "y": 0, "largura": 27.0, "altura": 5, "campo": "CUSTOMER->SALDO", "formato": "#,##0.00", "alinhamento": "direita"}
    ]},
    {"tipo": "rodape_relatorio", "altura": 12, "itens": [
        {"tipo": "linha", "x": 0, "y": 0.5, "largura": 190, "altura": 0},
        {"tipo": "texto", "x": 0, "y": 1, "largura": 60, "altura": 5, "texto": "Total geral", "fonte": {"negrito": true}},
        {"tipo": "soma", "x": 163.0, "y": 1, "largura": 27.0, "altura": 5, "campo": "CUSTOMER->SALDO", "nivel": 0, "formato": "#,##0.00", "alinhamento": "direita", "fonte": {"negrito": true}},
        {"tipo": "texto", "x": 0, "y": 6, "largura": 32, "altura": 5, "texto": "Total de registros:", "fonte": {"negrito": true}},
        {"tipo": "contagem", "x": 32, "y": 6, "largura": 20, "altura": 5, "nivel": 0}
    ]}
  ]
}
