{
  "versao": 1,
  "titulo": "Relação de vendedores",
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
        {"tipo": "texto", "x": 0.0, "y": 10.5, "largura": 29.0, "altura": 5, "texto": "Vendedor", "fonte": {"negrito": true}},
        {"tipo": "texto", "x": 32.0, "y": 10.5, "largura": 57.5, "altura": 5, "texto": "Nome", "fonte": {"negrito": true}},
        {"tipo": "texto", "x": 92.5, "y": 10.5, "largura": 21.0, "altura": 5, "texto": "Comissão %", "fonte": {"negrito": true}, "alinhamento": "direita"},
        {"tipo": "texto", "x": 116.5, "y": 10.5, "largura": 25.0, "altura": 5, "texto": "Meta", "fonte": {"negrito": true}, "alinhamento": "direita"},
        {"tipo": "texto", "x": 144.5, "y": 10.5, "largura": 21.0, "altura": 5, "texto": "Fone", "fonte": {"negrito": true}},
        {"tipo": "texto", "x": 168.5, "y": 10.5, "largura": 21.5, "altura": 5, "texto": "Celular", "fonte": {"negrito": true}},
        {"tipo": "linha", "x": 0, "y": 16, "largura": 190, "altura": 0}
    ]},
    {"tipo": "detalhe", "altura": 5, "itens": [
        {"tipo": "campo", "x": 0.0, "y": 0, "largura": 29.0, "altura": 5, "campo": "CUSTOMER->VENDEDOR"},
        {"tipo": "campo", "x": 32.0, "y": 0, "largura": 57.5, "altura": 5, "campo": "CUSTOMER->NOME"},
        {"tipo": "campo", "x": 92.5, "y": 0, "largura": 21.0, "altura": 5, "campo": "CUSTOMER->COMISSAO", "formato": "#,##0.00", "alinhamento": "direita"},
        {"tipo": "campo", "x": 116.5, "y": 0, "largura": 25.0, "altura": 5, "campo": "CUSTOMER->META", "formato": "#,##0.00", "alinhamento": "direita"},
        {"tipo": "campo", "x": 144.5, "y": 0, "largura": 21.0, "altura": 5, "campo": "CUSTOMER->FONE1"},
        {"tipo": "campo", "x": 168.5, "y": 0, "largura": 21.5, "altura": 5, "campo": "CUSTOMER->CELULAR"}
    ]},
    {"tipo": "rodape_relatorio", "altura": 7, "itens": [
        {"tipo": "linha", "x": 0, "y": 0.5, "largura": 190, "altura": 0},
        {"tipo": "texto", "x": 0, "y": 1, "largura": 32, "altura": 5, "texto": "Total de registros:", "fonte": {"negrito": true}},
        {"tipo": "contagem", "x": 32, "y": 1, "largura": 20, "altura": 5, "nivel": 0}
    ]}
  ]
}
