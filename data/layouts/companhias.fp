{
  "versao": 1,
  "titulo": "Relação de companhias",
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
        {"tipo": "texto", "x": 0.0, "y": 10.5, "largura": 24.5, "altura": 5, "texto": "Código", "fonte": {"negrito": true}},
        {"tipo": "texto", "x": 27.5, "y": 10.5, "largura": 73.5, "altura": 5, "texto": "Razão", "fonte": {"negrito": true}},
        {"tipo": "texto", "x": 104.0, "y": 10.5, "largura": 37.0, "altura": 5, "texto": "CNPJ / CPF", "fonte": {"negrito": true}},
        {"tipo": "texto", "x": 144.0, "y": 10.5, "largura": 33.5, "altura": 5, "texto": "Cidade", "fonte": {"negrito": true}},
        {"tipo": "texto", "x": 180.5, "y": 10.5, "largura": 9.5, "altura": 5, "texto": "UF", "fonte": {"negrito": true}},
        {"tipo": "linha", "x": 0, "y": 16, "largura": 190, "altura": 0}
    ]},
    {"tipo": "detalhe", "altura": 5, "itens": [
        {"tipo": "campo", "x": 0.0, "y": 0, "largura": 24.5, "altura": 5, "campo": "CUSTOMER->Codigo"},
        {"tipo": "campo", "x": 27.5, "y": 0, "largura": 73.5, "altura": 5, "campo": "CUSTOMER->Razao"},
        {"tipo": "campo", "x": 104.0, "y": 0, "largura": 37.0, "altura": 5, "campo": "CUSTOMER->CNPJ"},
        {"tipo": "campo", "x": 144.0, "y": 0, "largura": 33.5, "altura": 5, "campo": "CUSTOMER->Cidade"},
        {"tipo": "campo", "x": 180.5, "y": 0, "largura": 9.5, "altura": 5, "campo": "CUSTOMER->Estado"}
    ]},
    {"tipo": "rodape_relatorio", "altura": 7, "itens": [
        {"tipo": "linha", "x": 0, "y": 0.5, "largura": 190, "altura": 0},
        {"tipo": "texto", "x": 0, "y": 1, "largura": 32, "altura": 5, "texto": "Total de registros:", "fonte": {"negrito": true}},
        {"tipo": "contagem", "x": 32, "y": 1, "largura": 20, "altura": 5, "nivel": 0}
    ]}
  ]
}
