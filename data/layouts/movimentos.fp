{
  "versao": 1,
  "titulo": "Movimentos de estoque",
  "pagina": { "tamanho": "A4", "orientacao": "paisagem",
              "margens": { "esquerda": 10, "topo": 10, "direita": 10, "base": 10 } },
  "fonte": { "familia": "DejaVu Sans", "tamanho": 8 },
  "duas_passagens": true,
  "ordenacao": [],
  "faixas": [
    { "tipo": "cabecalho_pagina", "altura": 17, "itens": [
        { "tipo": "texto", "x": 0, "y": 0, "largura": 160, "altura": 6, "texto": "{titulo}", "fonte": { "tamanho": 12, "negrito": true } },
        { "tipo": "pagina", "x": 227, "y": 0, "largura": 50, "altura": 5, "texto": "Página {pagina} de {paginas}", "alinhamento": "direita" },
        { "tipo": "data", "x": 227, "y": 5, "largura": 50, "altura": 4, "alinhamento": "direita" },
        { "tipo": "linha", "x": 0, "y": 10, "largura": 277, "altura": 0 },
        { "tipo": "texto", "x": 0, "y": 10.5, "largura": 14, "altura": 5, "texto": "ID", "fonte": { "negrito": true } },
        { "tipo": "texto", "x": 15, "y": 10.5, "largura": 20, "altura": 5, "texto": "Data", "fonte": { "negrito": true } },
        { "tipo": "texto", "x": 36, "y": 10.5, "largura": 18, "altura": 5, "texto": "Movimento", "fonte": { "negrito": true } },
        { "tipo": "texto", "x": 55, "y": 10.5, "largura": 30, "altura": 5, "texto": "Tipo", "fonte": { "negrito": true } },
        { "tipo": "texto", "x": 86, "y": 10.5, "largura": 40, "altura": 5, "texto": "Companhia", "fonte": { "negrito": true } },
        { "tipo": "texto", "x": 127, "y": 10.5, "largura": 25, "altura": 5, "texto": "Produto", "fonte": { "negrito": true } },
        { "tipo": "texto", "x": 153, "y": 10.5, "largura": 60, "altura": 5, "texto": "Descrição", "fonte": { "negrito": true } },
        { "tipo": "texto", "x": 214, "y": 10.5, "largura": 18, "altura": 5, "texto": "Qtde", "fonte": { "negrito": true }, "alinhamento": "direita" },
        { "tipo": "texto", "x": 233, "y": 10.5, "largura": 20, "altura": 5, "texto": "Preço", "fonte": { "negrito": true }, "alinhamento": "direita" },
        { "tipo": "texto", "x": 254, "y": 10.5, "largura": 23, "altura": 5, "texto": "Valor", "fonte": { "negrito": true }, "alinhamento": "direita" },
        { "tipo": "linha", "x": 0, "y": 16, "largura": 277, "altura": 0 }
      ] },
    { "tipo": "detalhe", "altura": 5, "itens": [
        { "tipo": "campo", "x": 0, "y": 0, "largura": 14, "altura": 5, "campo": "CUSTOMER->ID_MOV", "formato": "0" },
        { "tipo": "campo", "x": 15, "y": 0, "largura": 20, "altura": 5, "campo": "CUSTOMER->DATA", "formato": "dd/mm/yyyy" },
        { "tipo": "campo", "x": 36, "y": 0, "largura": 18, "altura": 5, "campo": "CUSTOMER->MOVIMENTO" },
        { "tipo": "campo", "x": 55, "y": 0, "largura": 30, "altura": 5, "campo": "CUSTOMER->STATUS" },
        { "tipo": "campo", "x": 86, "y": 0, "largura": 40, "altura": 5, "campo": "CUSTOMER->COMPANHIA" },
        { "tipo": "campo", "x": 127, "y": 0, "largura": 25, "altura": 5, "campo": "CUSTOMER->PRODUTO" },
        { "tipo": "campo", "x": 153, "y": 0, "largura": 60, "altura": 5, "campo": "CUSTOMER->DESCRICAO" },
        { "tipo": "campo", "x": 214, "y": 0, "largura": 18, "altura": 5, "campo": "CUSTOMER->QTDE", "formato": "#,##0.00", "alinhamento": "direita" },
        { "tipo": "campo", "x": 233, "y": 0, "largura": 20, "altura": 5, "campo": "CUSTOMER->PRECO", "formato": "#,##0.00", "alinhamento": "direita" },
        { "tipo": "campo", "x": 254, "y": 0, "largura": 23, "altura": 5, "campo": "CUSTOMER->VALOR", "formato": "#,##0.00", "alinhamento": "direita" }
      ] },
    { "tipo": "rodape_relatorio", "altura": 7, "itens": [
        { "tipo": "linha", "x": 0, "y": 0.5, "largura": 277, "altura": 0 },
        { "tipo": "texto", "x": 0, "y": 1, "largura": 50, "altura": 5, "texto": "Total de registros:", "fonte": { "negrito": true } },
        { "tipo": "contagem", "x": 50, "y": 1, "largura": 20, "altura": 5, "alinhamento": "direita", "fonte": { "negrito": true } },
        { "tipo": "soma", "x": 254, "y": 1, "largura": 23, "altura": 5, "campo": "CUSTOMER->VALOR", "alinhamento": "direita", "fonte": { "negrito": true } }
      ] }
  ]
}
