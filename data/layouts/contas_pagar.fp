{
  "versao": 1,
  "pagina": {"tamanho": "A4", "orientacao": "retrato", "margens": {"esquerda": 10, "topo": 10, "direita": 10, "base": 10}},
  "fonte": {"familia": "DejaVu Sans", "tamanho": 8},
  "duas_passagens": true,
  "titulo": "Contas a pagar",
  "ordenacao": [],
  "faixas": [
    {"tipo": "cabecalho_pagina", "altura": 17, "itens": [
        {"tipo": "texto", "x": 0, "y": 0, "largura": 120, "altura": 6, "texto": "{titulo}", "fonte": {"tamanho": 12, "negrito": true}},
        {"tipo": "pagina", "x": 140, "y": 0, "largura": 50, "altura": 5, "texto": "Página {pagina} de {paginas}", "alinhamento": "direita"},
        {"tipo": "data", "x": 140, "y": 5, "largura": 50, "altura": 4, "alinhamento": "direita"},
        {"tipo": "linha", "x": 0, "y": 10, "largura": 190, "altura": 0},
        {"tipo": "texto", "x": 0.0, "y": 10.5, "largura": 19.5, "altura": 5, "texto": "Vencimento", "fonte": {"negrito": true}},
        {"tipo": "texto", "x": 20.5, "y": 10.5, "largura": 21.0, "altura": 5, "texto": "Companhia", "fonte": {"negrito": true}},
        {"tipo": "texto", "x": 44.5, "y": 10.5, "largura": 48.0, "altura": 5, "texto": "Razão", "fonte": {"negrito": true}},
        {"tipo": "texto", "x": 95.5, "y": 10.5, "largura": 21.0, "altura": 5, "texto": "Documento", "fonte": {"negrito": true}},
        {"tipo": "texto", "x": 119.5, "y": 10.5, "largura": 17.5, "altura": 5, "texto": "N. Doc.", "fonte": {"negrito": true}},
        {"tipo": "texto", "x": 140.0, "y": 10.5, "largura": 21.0, "altura": 5, "texto": "Status", "fonte": {"negrito": true}},
        {"tipo": "texto", "x": 164.0, "y": 10.5, "largura": 26.0, "altura": 5, "texto": "Valor", "fonte": {"negrito": true}, "alinhamento": "direita"},
        {"tipo": "linha", "x": 0, "y": 16, "largura": 190, "altura": 0}
    ]},
    {"tipo": "detalhe", "altura": 5, "itens": [
        {"tipo": "campo", "x": 0.0, "y": 0, "largura": 17.5, "altura": 5, "campo": "CUSTOMER->VENCIMENTO", "formato": "dd/mm/yyyy"},
        {"tipo": "campo", "x": 20.5, "y": 0, "largura": 21.0, "altura": 5, "campo": "CUSTOMER->CODIGO"},
        {"tipo": "campo", "x": 44.5, "y": 0, "largura": 48.0, "altura": 5, "campo": "CUSTOMER->RAZAO_COMP"},
        {"tipo": "campo", "x": 95.5, "y": 0, "largura": 21.0, "altura": 5, "campo": "CUSTOMER->DOCUMENTO"},
        {"tipo": "campo", "x": 119.5, "y": 0, "largura": 17.5, "altura": 5, "campo": "CUSTOMER->NDOC"},
        {"tipo": "campo", "x": 140.0, "y": 0, "largura": 21.0, "altura": 5, "campo": "CUSTOMER->DESCRICAO"},
        {"tipo": "campo", "x": 164.0, "y": 0, "largura": 26.0, "altura": 5, "campo": "CUSTOMER->VALOR", "formato": "#,##0.00", "alinhamento": "direita"}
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
