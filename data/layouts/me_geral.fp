{
  "versao": 1,
  "titulo": "Vendas gerais",
  "pagina": { "tamanho": "A4", "orientacao": "retrato",
              "margens": { "esquerda": 10, "topo": 10, "direita": 10, "base": 10 } },
  "fonte": { "familia": "DejaVu Sans", "tamanho": 8 },
  "duas_passagens": true,
  "ordenacao": [ "CUSTOMER->VENDA" ],
  "faixas": [
    { "tipo": "cabecalho_pagina", "altura": 17, "itens": [
        { "tipo": "texto", "x": 0, "y": 0, "largura": 120, "altura": 6, "texto": "{titulo}", "fonte": { "tamanho": 12, "negrito": true } },
        { "tipo": "pagina", "x": 140, "y": 0, "largura": 50, "altura": 5, "texto": "Página {pagina} de {paginas}", "alinhamento": "direita" },
        { "tipo": "data", "x": 140, "y": 5, "largura": 50, "altura": 4, "alinhamento": "direita" },
        { "tipo": "linha", "x": 0, "y": 10, "largura": 190, "altura": 0 },
        { "tipo": "texto", "x": 0, "y": 10.5, "largura": 30, "altura": 5, "texto": "Produto", "fonte": { "negrito": true } },
        { "tipo": "texto", "x": 32, "y": 10.5, "largura": 70, "altura": 5, "texto": "Descrição", "fonte": { "negrito": true } },
        { "tipo": "texto", "x": 104, "y": 10.5, "largura": 18, "altura": 5, "texto": "Qtde", "fonte": { "negrito": true }, "alinhamento": "direita" },
        { "tipo": "texto", "x": 124, "y": 10.5, "largura": 22, "altura": 5, "texto": "Preço", "fonte": { "negrito": true }, "alinhamento": "direita" },
        { "tipo": "texto", "x": 148, "y": 10.5, "largura": 24, "altura": 5, "texto": "Valor", "fonte": { "negrito": true }, "alinhamento": "direita" },
        { "tipo": "texto", "x": 174, "y": 10.5, "largura": 16, "altura": 5, "texto": "Situação", "fonte": { "negrito": true } },
        { "tipo": "linha", "x": 0, "y": 16, "largura": 190, "altura": 0 }
      ] },
    { "tipo": "cabecalho_grupo", "nivel": 1, "altura": 7, "itens": [
        { "tipo": "texto", "x": 0, "y": 1, "largura": 16, "altura": 5, "texto": "Pedido:", "fonte": { "negrito": true } },
        { "tipo": "campo", "x": 16, "y": 1, "largura": 20, "altura": 5, "campo": "CUSTOMER->VENDA", "formato": "0", "fonte": { "negrito": true } },
        { "tipo": "campo", "x": 38, "y": 1, "largura": 22, "altura": 5, "campo": "CUSTOMER->DATA", "formato": "dd/mm/yyyy", "fonte": { "negrito": true } },
        { "tipo": "campo", "x": 62, "y": 1, "largura": 80, "altura": 5, "campo": "CUSTOMER->COMPANHIA", "fonte": { "negrito": true } }
      ] },
    { "tipo": "detalhe", "altura": 5, "itens": [
        { "tipo": "campo", "x": 0, "y": 0, "largura": 30, "altura": 5, "campo": "CUSTOMER->PRODUTO" },
        { "tipo": "campo", "x": 32, "y": 0, "largura": 70, "altura": 5, "campo": "CUSTOMER->DESCRICAO" },
        { "tipo": "campo", "x": 104, "y": 0, "largura": 18, "altura": 5, "campo": "CUSTOMER->QTDE", "formato": "#,##0.00", "alinhamento": "direita" },
        { "tipo": "campo", "x": 124, "y": 0, "largura": 22, "altura": 5, "campo": "CUSTOMER->PRECO", "formato": "#,##0.00", "alinhamento": "direita" },
        { "tipo": "campo", "x": 148, "y": 0, "largura": 24, "altura": 5, "campo": "CUSTOMER->VALOR", "formato": "#,##0.00", "alinhamento": "direita" },
        { "tipo": "campo", "x": 174, "y": 0, "largura": 16, "altura": 5, "campo": "CUSTOMER->STATUS" }
      ] },
    { "tipo": "rodape_grupo", "nivel": 1, "altura": 8, "itens": [
        { "tipo": "linha", "x": 104, "y": 0.5, "largura": 86, "altura": 0 },
        { "tipo": "texto", "x": 32, "y": 1, "largura": 70, "altura": 5, "texto": "Total do pedido", "fonte": { "negrito": true } },
        { "tipo": "soma", "x": 148, "y": 1, "largura": 24, "altura": 5, "campo": "CUSTOMER->VALOR", "alinhamento": "direita", "fonte": { "negrito": true } }
      ] },
    { "tipo": "rodape_relatorio", "altura": 7, "itens": [
        { "tipo": "linha", "x": 0, "y": 0.5, "largura": 190, "altura": 0 },
        { "tipo": "texto", "x": 0, "y": 1, "largura": 50, "altura": 5, "texto": "Total geral", "fonte": { "negrito": true } },
        { "tipo": "contagem", "x": 50, "y": 1, "largura": 20, "altura": 5, "alinhamento": "direita", "fonte": { "negrito": true } },
        { "tipo": "soma", "x": 148, "y": 1, "largura": 24, "altura": 5, "campo": "CUSTOMER->VALOR", "alinhamento": "direita", "fonte": { "negrito": true } }
      ] }
  ]
}
