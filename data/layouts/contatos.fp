{
  "versao": 1,
  "titulo": "Relação de contatos",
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
        {"tipo": "texto", "x": 0.0, "y": 10.5, "largura": 49.0, "altura": 5, "texto": "Nome", "fonte": {"negrito": true}},
        {"tipo": "texto", "x": 52.0, "y": 10.5, "largura": 27.5, "altura": 5, "texto": "Grupo", "fonte": {"negrito": true}},
        {"tipo": "texto", "x": 82.5, "y": 10.5, "largura": 27.5, "altura": 5, "texto": "Telefone", "fonte": {"negrito": true}},
        {"tipo": "texto", "x": 113.0, "y": 10.5, "largura": 25.5, "altura": 5, "texto": "Celular", "fonte": {"negrito": true}},
        {"tipo": "texto", "x": 141.5, "y": 10.5, "largura": 48.5, "altura": 5, "texto": "Email", "fonte": {"negrito": true}},
        {"tipo": "linha", "x": 0, "y": 16, "largura": 190, "altura": 0}
    ]},
    {"tipo": "detalhe", "altura": 5, "itens": [
        {"tipo": "campo", "x": 0.0, "y": 0, "largura": 49.0, "altura": 5, "campo": "CUSTOMER->NOMECONTATO"},
        {"tipo": "campo", "x": 52.0, "y": 0, "largura": 27.5, "altura": 5, "campo": "CUSTOMER->GRUPOCONTATO"},
        {"tipo": "campo", "x": 82.5, "y": 0, "largura": 27.5, "altura": 5, "campo": "CUSTOMER->TEL1"},
        {"tipo": "campo", "x": 113.0, "y": 0, "largura": 25.5, "altura": 5, "campo": "CUSTOMER->CEL"},
        {"tipo": "campo", "x": 141.5, "y": 0, "largura": 48.5, "altura": 5, "campo": "CUSTOMER->EMAILCONTATO"}
    ]},
    {"tipo": "rodape_relatorio", "altura": 7, "itens": [
        {"tipo": "linha", "x": 0, "y": 0.5, "largura": 190, "altura": 0},
        {"tipo": "texto", "x": 0, "y": 1, "largura": 32, "altura": 5, "texto": "Total de registros:", "fonte": {"negrito": true}},
        {"tipo": "contagem", "x": 32, "y": 1, "largura": 20, "altura": 5, "nivel": 0}
    ]}
  ]
}
