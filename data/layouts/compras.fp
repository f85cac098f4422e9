{
  "versao": 1,
  "pagina": {
    "tamanho": "A4",
    "orientacao": "retrato",
    "margens": {
      "esquerda": 10,
      "topo": 10,
      "direita": 10,
      "base": 10
    }
  },
  "fonte": {
    "familia": "DejaVu Sans",
    "tamanho": 8
  },
  "duas_passagens": true,
  "titulo": "Pedidos de compra",
  "ordenacao": [],
  "faixas": [
    {
      "tipo": "cabecalho_pagina",
      "altura": 17,
      "itens": [
        {
          "tipo": "texto",
          "x": 0,
          "y": 0,
          "largura": 120,
          "altura": 6,
          "texto": "{titulo}",
          "fonte": {
            "tamanho": 12,
            "negrito": true
          }
        },
        {
          "tipo": "pagina",
          "x": 140,
          "y": 0,
          "largura": 50,
          "altura": 5,
          "texto": "Página {pagina} de {paginas}",
          "alinhamento": "direita"
        },
        {
          "tipo": "data",
          "x": 140,
          "y": 5,
          "largura": 50,
          "altura": 4,
          "alinhamento": "direita"
        },
        {
          "tipo": "linha",
          "x": 0,
          "y": 10,
          "largura": 190,
          "altura": 0
        },
        {
          "tipo": "linha",
          "x": 0,
          "y": 16,
          "largura": 190,
          "altura": 0
        },
        {
          "tipo": "texto",
          "x": 0,
          "y": 10.5,
          "largura": 14,
          "altura": 5,
          "texto": "Compra",
          "fonte": {
            "negrito": true
          }
        },
        {
          "tipo": "texto",
          "x": 15,
          "y": 10.5,
          "largura": 18,
          "altura": 5,
          "texto": "Data",
          "fonte": {
            "negrito": true
          }
        },
        {
          "tipo": "texto",
          "x": 34,
          "y": 10.5,
          "largura": 20,
          "altura": 5,
          "texto": "Fornecedor",
          "fonte": {
            "negrito": true
          }
        },
        {
          "tipo": "texto",
          "x": 55,
          "y": 10.5,
          "largura": 32,
          "altura": 5,
          "texto": "Razão",
          "fonte": {
            "negrito": true
          }
        },
        {
          "tipo": "texto",
          "x": 88,
          "y": 10.5,
          "largura": 18,
          "altura": 5,
          "texto": "Produto",
          "fonte": {
            "negrito": true
          }
        },
        {
          "tipo": "texto",
          "x": 107,
          "y": 10.5,
          "largura": 32,
          "altura": 5,
          "texto": "Descrição",
          "fonte": {
            "negrito": true
          }
        },
        {
          "tipo": "texto",
          "x": 140,
          "y": 10.5,
          "largura": 14,
          "altura": 5,
          "texto": "Qtde",
          "fonte": {
            "negrito": true
          },
          "alinhamento": "direita"
        },
        {
          "tipo": "texto",
          "x": 155,
          "y": 10.5,
          "largura": 22,
          "altura": 5,
          "texto": "Valor c/ IPI",
          "fonte": {
            "negrito": true
          },
          "alinhamento": "direita"
        },
        {
          "tipo": "texto",
          "x": 178,
          "y": 10.5,
          "largura": 10,
          "altura": 5,
          "texto": "Status",
          "fonte": {
            "negrito": true
          }
        }
      ]
    },
    {
      "tipo": "detalhe",
      "altura": 5,
      "itens": [
        {
          "tipo": "campo",
          "x": 0,
          "y": 0,
          "largura": 14,
          "altura": 5,
          "campo": "CUSTOMER->COMPRA"
        },
        {
          "tipo": "campo",
          "x": 15,
          "y": 0,
          "largura": 18,
          "altura": 5,
          "campo": "CUSTOMER->DATA",
          "formato": "dd/mm/yyyy"
        },
        {
          "tipo": "campo",
          "x": 34,
          "y": 0,
          "largura": 20,
          "altura": 5,
          "campo": "CUSTOMER->COMPANHIA"
        },
        {
          "tipo": "campo",
          "x": 55,
          "y": 0,
          "largura": 32,
          "altura": 5,
          "campo": "CUSTOMER->RAZAO"
        },
        {
          "tipo": "campo",
          "x": 88,
          "y": 0,
          "largura": 18,
          "altura": 5,
          "campo": "CUSTOMER->PRODUTO"
        },
        {
          "tipo": "campo",
          "x": 107,
          "y": 0,
          "largura": 32,
          "altura": 5,
          "campo": "CUSTOMER->DESCRICAO"
        },
        {
          "tipo": "campo",
          "x": 140,
          "y": 0,
          "largura": 14,
          "altura": 5,
          "campo": "CUSTOMER->QTDE",
          "formato": "#,##0.00",
          "alinhamento": "direita"
        },
        {
          "tipo": "campo",
          "x": 155,
          "y": 0,
          "largura": 22,
          "altura": 5,
          "campo": "CUSTOMER->VALOR_C_IPI",
          "formato": "#,##0.00",
          "alinhamento": "direita"
        },
        {
          "tipo": "campo",
          "x": 178,
          "y": 0,
          "largura": 10,
          "altura": 5,
          "campo": "CUSTOMER->STATUS"
        }
      ]
    },
    {
      "tipo": "rodape_relatorio",
      "altura": 7,
      "itens": [
        {
          "tipo": "linha",
          "x": 0,
          "y": 0.5,
          "largura": 190,
          "altura": 0
        },
        {
          "tipo": "texto",
          "x": 0,
          "y": 1,
          "largura": 50,
          "altura": 5,
          "texto": "Total geral",
          "fonte": {
            "negrito": true
          }
        },
        {
          "tipo": "contagem",
          "x": 50,
          "y": 1,
          "largura": 20,
          "altura": 5,
          "alinhamento": "direita",
          "fonte": {
            "negrito": true
          }
        },
        {
          "tipo": "soma",
          "x": 155,
          "y": 1,
          "largura": 22,
          "altura": 5,
          "campo": "CUSTOMER->VALOR_C_IPI",
          "alinhamento": "direita",
          "fonte": {
            "negrito": true
          }
        }
      ]
    }
  ]
}