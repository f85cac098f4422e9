{
  "versao": 1,
  "titulo": "Venda Balcão",
  "pagina": { "tamanho": "A4", "orientacao": "retrato",
              "margens": { "esquerda": 10, "topo": 10, "direita": 10, "base": 10 } },
  "fonte": { "familia": "DejaVu Sans", "tamanho": 8 },
  "duas_passagens": true,
  "ordenacao": [],
  "faixas": [
    { "tipo": "cabecalho_pagina", "altura": 17, "itens": [
        { "tipo": "texto", "x": 0, "y": 0, "largura": 120, "altura": 6, "texto": "{titulo}", "fonte": { "tamanho": 12, "negrito": true } },
        { "tipo": "pagina", "x": 130, "y": 0, "largura": 60, "altura": 5, "texto": "Página {pagina} de {paginas}", "alinhamento": "direita" },
        { "tipo": "data", "x": 130, "y": 5, "largura": 60, "altura": 4, "alinhamento": "direita" },
        { "tipo": "linha", "x": 0, "y": 10, "largura": 190, "altura": 0 },
        { "tipo": "texto", "x": 0, "y": 10.5, "largura": 12, "altura": 5, "texto": "Cupom", "fonte": { "negrito": true } },
        { "tipo": "texto", "x": 13, "y": 10.5, "largura": 30, "altura": 5, "texto": "Cliente", "fonte": { "negrito": true } },
        { "tipo": "texto", "x": 44, "y": 10.5, "largura": 16, "altura": 5, "texto": "Produto", "fonte": { "negrito": true } },
        { "tipo": "texto", "x": 61, "y": 10.5, "largura": 40, "altura": 5, "texto": "Descrição", "fonte": { "negrito": true } },
        { "tipo": "texto", "x": 102, "y": 10.5, "largura": 12, "altura": 5, "texto": "Qtde", "fonte": { "negrito": true }, "alinhamento": "direita" },
        { "tipo": "texto", "x": 115, "y": 10.5, "largura": 14, "altura": 5, "texto": "Valor", "fonte": { "negrito": true }, "alinhamento": "direita" },
        { "tipo": "texto", "x": 130, "y": 10.5, "largura": 14, "altura": 5, "texto": "Total", "fonte": { "negrito": true }, "alinhamento": "direita" },
        { "tipo": "texto", "x": 145, "y": 10.5, "largura": 14, "altura": 5, "texto": "Desconto", "fonte": { "negrito": true }, "alinhamento": "direita" },
        { "tipo": "texto", "x": 160, "y": 10.5, "largura": 14, "altura": 5, "texto": "Pago", "fonte": { "negrito": true }, "alinhamento": "direita" },
        { "tipo": "texto", "x": 175, "y": 10.5, "largura": 15, "altura": 5, "texto": "Troco", "fonte": { "negrito": true }, "alinhamento": "direita" },
        { "tipo": "linha", "x": 0, "y": 16, "largura": 190, "altura": 0 }
      ] },
    { "tipo": "detalhe", "altura": 5, "itens": [
        { "tipo": "campo", "x": 0, "y": 0, "largura": 12, "altura": 5, "campo": "CUSTOMER->CUPOM" },
        { "tipo": "campo", "x": 13, "y": 0, "largura": 30, "altura": 5, "campo": "CUSTOMER->Razao" },
        { "tipo": "campo", "x": 44, "y": 0, "largura": 16, "altura": 5, "campo": "CUSTOMER->PRODUTO" },
        { "tipo": "campo", "x": 61, "y": 0, "largura": 40, "altura": 5, "campo": "CUSTOMER->DESCRICAO" },
        { "tipo": "campo", "x": 102, "y": 0, "largura": 12, "altura": 5, "campo": "CUSTOMER->QTDE", "formato": "#,##0.000", "alinhamento": "direita" },
        { "tipo": "campo", "x": 115, "y": 0, "largura": 14, "altura": 5, "campo": "CUSTOMER->VALOR", "formato": "#,##0.00", "alinhamento": "direita" },
        { "tipo": "campo", "x": 130, "y": 0, "largura": 14, "altura": 5, "campo": "CUSTOMER->DESCONTOVALOR", "formato": "#,##0.00", "alinhamento": "direita" },
        { "tipo": "campo", "x": 145, "y": 0, "largura": 14, "altura": 5, "campo": "CUSTOMER->DESCONTO", "formato": "#,##0.00", "alinhamento": "direita" },
        { "tipo": "campo", "x": 160, "y": 0, "largura": 14, "altura": 5, "campo": "CUSTOMER->PAGO", "formato": "#,##0.00", "alinhamento": "direita" },
        { "tipo": "campo", "x": 175, "y": 0, "largura": 15, "altura": 5, "campo": "CUSTOMER->TROCO", "formato": "#,##0.00", "alinhamento": "direita" }
      ] },
    { "tipo": "rodape_relatorio", "altura": 7, "itens": [
        { "tipo": "linha", "x": 0, "y": 0.5, "largura": 190, "altura": 0 },
        { "tipo": "texto", "x": 0, "y": 1, "largura": 50, "altura": 5, "texto": "Total de registros:", "fonte": { "negrito": true } },
        { "tipo": "contagem", "x": 50, "y": 1, "largura": 20, "altura": 5, "alinhamento": "direita", "fonte": { "negrito": true } }
      ] }
  ]
}
