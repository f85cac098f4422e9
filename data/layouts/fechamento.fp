{
  "versao": 1,
  "titulo": "Fechamento de caixa",
  "pagina": {"tamanho": "A4", "orientacao": "paisagem", "margens": {"esquerda": 10, "topo": 10, "direita": 10, "base": 10}},
  "fonte": {"familia": "DejaVu Sans", "tamanho": 8},
  "duas_passagens": true,
  "ordenacao": [],
  "faixas": [
    {"tipo": "cabecalho_pagina", "altura": 17, "itens": [
        {"tipo": "texto", "x": 0, "y": 0, "largura": 120, "altura": 6, "texto": "{titulo}", "fonte": {"tamanho": 12, "negrito": true}},
        {"tipo": "pagina", "x": 227, "y": 0, "largura": 50, "altura": 5, "texto": "Página {pagina} de {paginas}", "alinhamento": "direita"},
        {"tipo": "data", "x": 227, "y": 5, "largura": 50, "altura": 4, "alinhamento": "direita"},
        {"tipo": "linha", "x": 0, "y": 10, "largura": 277, "altura": 0},
        {"tipo": "texto", "x": 0.0, "y": 10.5, "largura": 15.0, "altura": 5, "texto": "Abertura", "fonte": {"negrito": true}},
        {"tipo": "texto", "x": 17.0, "y": 10.5, "largura": 33.0, "altura": 5, "texto": "Usuário", "fonte": {"negrito": true}},
        {"tipo": "texto", "x": 52.0, "y": 10.5, "largura": 32.0, "altura": 5, "texto": "Data", "fonte": {"negrito": true}},
        {"tipo": "texto", "x": 87.0, "y": 10.5, "largura": 30.0, "altura": 5, "texto": "Valor Inicial", "fonte": {"negrito": true}, "alinhamento": "direita"},
        {"tipo": "texto", "x": 119.0, "y": 10.5, "largura": 30.0, "altura": 5, "texto": "Total Vendas", "fonte": {"negrito": true}, "alinhamento": "direita"},
        {"tipo": "texto", "x": 151.0, "y": 10.5, "largura": 30.0, "altura": 5, "texto": "Inclusão", "fonte": {"negrito": true}, "alinhamento": "direita"},
        {"tipo": "texto", "x": 183.0, "y": 10.5, "largura": 30.0, "altura": 5, "texto": "Retirada", "fonte": {"negrito": true}, "alinhamento": "direita"},
        {"tipo": "texto", "x": 215.0, "y": 10.5, "largura": 30.0, "altura": 5, "texto": "Valor Caixa", "fonte": {"negrito": true}, "alinhamento": "direita"},
        {"tipo": "texto", "x": 247.0, "y": 10.5, "largura": 30.0, "altura": 5, "texto": "Total Caixa", "fonte": {"negrito": true}, "alinhamento": "direita"},
        {"tipo": "linha", "x": 0, "y": 16, "largura": 277, "altura": 0}
    ]},
    {"tipo": "detalhe", "altura": 5, "itens": [
        {"tipo": "campo", "x": 0.0, "y": 0, "largura": 15.0, "altura": 5, "campo": "CUSTOMER->ABERTURA", "formato": "0"},
        {"tipo": "campo", "x": 17.0, "y": 0, "largura": 33.0, "altura": 5, "campo": "CUSTOMER->USUARIO"},
        {"tipo": "campo", "x": 52.0, "y": 0, "largura": 32.0, "altura": 5, "campo": "CUSTOMER->DATA_ABERTURA"},
        {"tipo": "campo", "x": 87.0, "y": 0, "largura": 30.0, "altura": 5, "campo": "CUSTOMER->VALOR_ABERTURA", "formato": "#,##0.00", "alinhamento": "direita"},
        {"tipo": "campo", "x": 119.0, "y": 0, "largura": 30.0, "altura": 5, "campo": "CUSTOMER->TOTAL_VENDA", "formato": "#,##0.00", "alinhamento": "direita"},
        {"tipo": "campo", "x": 151.0, "y": 0, "largura": 30.0, "altura": 5, "campo": "CUSTOMER->INCLUSAO", "formato": "#,##0.00", "alinhamento": "direita"},
        {"tipo": "campo", "x": 183.0, "y": 0, "largura": 30.0, "altura": 5, "campo": "CUSTOMER->RETIRADA", "formato": "#,##0.00", "alinhamento": "direita"},
        {"tipo": "campo", "x": 215.0, "y": 0, "largura": 30.0, "altura": 5, "campo": "CUSTOMER->SALDO_DINHEIRO", "formato": "#,##0.00", "alinhamento": "direita"},
        {"tipo": "campo", "x": 247.0, "y": 0, "largura": 30.0, "altura": 5, "campo": "CUSTOMER->SALDO_CAIXA", "formato": "#,##0.00", "alinhamento": "direita"}
    ]},
    {"tipo": "rodape_relatorio", "altura": 12, "itens": [
        {"tipo": "linha", "x": 0, "y": 0.5, "largura": 277, "altura": 0},
        {"tipo": "texto", "x": 0, "y": 1, "largura": 60, "altura": 5, "texto": "Total geral", "fonte": {"negrito": true}},
        {"tipo": "soma", "x": 87.0, "y": 1, "largura": 30.0, "altura": 5, "campo": "CUSTOMER->VALOR_ABERTURA", "nivel": 0, "formato": "#,##0.00", "alinhamento": "direita", "fonte": {"negrito": true}},
        {"tipo": "soma", "x": 119.0, "y": 1, "largura": 30.0, "altura": 5, "campo": "CUSTOMER->TOTAL_VENDA", "nivel": 0, "formato": "#,##0.00", "alinhamento": "direita", "fonte": {"negrito": true}},
        {"tipo": "soma", "x": 151.0, "y": 1, "largura": 30.0, "altura": 5, "campo": "CUSTOMER->INCLUSAO", "nivel": 0, "formato": "#,##0.00", "alinhamento": "direita", "fonte": {"negrito": true}},
        {"tipo": "soma", "x": 183.0, "y": 1, "largura": 30.0, "altura": 5, "campo": "CUSTOMER->RETIRADA", "nivel": 0, "formato": "#,##0.00", "alinhamento": "direita", "fonte": {"negrito": true}},
        {"tipo": "soma", "x": 215.0, "y": 1, "largura": 30.0, "altura": 5, "campo": "CUSTOMER->SALDO_DINHEIRO", "nivel": 0, "formato": "#,##0.00", "alinhamento": "direita", "fonte": {"negrito": true}},
        {"tipo": "soma", "x": 247.0, "y": 1, "largura": 30.0, "altura": 5, "campo": "CUSTOMER->SALDO_CAIXA", "nivel": 0, "formato": "#,##0.00", "alinhamento": "direita", "fonte": {"negrito": true}},
        {"tipo": "texto", "x": 0, "y": 6, "largura": 32, "altura": 5, "texto": "Total de registros:", "fonte": {"negrito": true}},
        {"tipo": "contagem", "x": 32, "y": 6, "largura": 20, "altura": 5, "nivel": 0}
    ]}
  ]
}
