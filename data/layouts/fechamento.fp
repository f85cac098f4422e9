{
  "versao": 1,
  "titulo": "Fechamento de caixa",
  "pagina": {
    "tamanho": "A4",
    "orientacao": "paisagem",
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
          "x": 227,
          "y": 0,
          "largura": 50,
          "altura": 5,
          "texto": "Página {pagina} de {paginas}",
          "alinhamento": "direita"
        },
        {
          "tipo": "data",
          "x": 227,
          "y": 5,
          "largura": 50,
          "altura": 4,
          "alinhamento": "direita"
        },
        {
          "tipo": "linha",
          "x": 0,
          "y": 10,
          "largura": 277,
          "altura": 0
        },
        {
          "tipo": "texto",
          "x": 0,
          "y": 10.5,
          "largura": 18,
          "altura": 5,
          "texto": "Abertura",
          "fonte": {
            "negrito": true
          }
        },
        {
          "tipo": "texto",
          "x": 20,
          "y": 10.5,
          "largura": 30,
          "altura": 5,
          "texto": "Usuário",
          "fonte": {
            "negrito": true
          }
        },
        {
          "tipo": "texto",
          "x": 52,
          "y": 10.5,
          "largura": 20,
          "altura": 5,
          "texto": "Data",
          "fonte": {
            "negrito": true
          }
        },
        {
          "tipo": "texto",
          "x": 74,
          "y": 10.5,
          "largura": 24,
          "altura": 5,
          "texto": "Valor Inicial",
          "fonte": {
            "negrito": true
          },
          "alinhamento": "direita"
        },
        {
          "tipo": "texto",
          "x": 100,
          "y": 10.5,
          "largura": 24,
          "altura": 5,
          "texto": "Total Vendas",
          "fonte": {
            "negrito": true
          },
          "alinhamento": "direita"
        },
        {
          "tipo": "texto",
          "x": 126,
          "y": 10.5,
          "largura": 20,
          "altura": 5,
          "texto": "Inclusão",
          "fonte": {
            "negrito": true
          },
          "alinhamento": "direita"
        },
        {
          "tipo": "texto",
          "x": 148,
          "y": 10.5,
          "largura": 20,
          "altura": 5,
          "texto": "Retirada",
          "fonte": {
            "negrito": true
          },
          "alinhamento": "direita"
        },
        {
          "tipo": "texto",
          "x": 170,
          "y": 10.5,
          "largura": 24,
          "altura": 5,
          "texto": "Valor Caixa",
          "fonte": {
            "negrito": true
          },
          "alinhamento": "direita"
        },
        {
          "tipo": "texto",
          "x": 196,
          "y": 10.5,
          "largura": 24,
          "altura": 5,
          "texto": "Total Caixa",
          "fonte": {
            "negrito": true
          },
          "alinhamento": "direita"
        },
        {
          "tipo": "linha",
          "x": 0,
          "y": 16,
          "largura": 277,
          "altura": 0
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
          "largura": 18,
          "altura": 5,
          "campo": "CUSTOMER->ABERTURA"
        },
        {
          "tipo": "campo",
          "x": 20,
          "y": 0,
          "largura": 30,
          "altura": 5,
          "campo": "CUSTOMER->USUARIO"
        },
        {
          "tipo": "campo",
          "x": 52,
          "y": 0,
          "largura": 20,
          "altura": 5,
          "campo": "CUSTOMER->DATA_ABERTURA"
        },
        {
          "tipo": "campo",
          "x": 74,
          "y": 0,
          "largura": 24,
          "altura": 5,
          "campo": "CUSTOMER->VALOR_ABERTURA",
          "formato": "#,##0.00",
          "alinhamento": "direita"
        },
        {
          "tipo": "campo",
          "x": 100,
          "y": 0,
          "largura": 24,
          "altura": 5,
          "campo": "CUSTOMER->TOTAL_VENDA",
          "formato": "#,##0.00",
          "alinhamento": "direita"
        },
        {
          "tipo": "campo",
          "x": 126,
          "y": 0,
          "largura": 20,
          "altura": 5,
          "campo": "CUSTOMER->INCLUSAO",
          "formato": "#,##0.00",
          "alinhamento": "direita"
        },
        {
          "tipo": "campo",
          "x": 148,
          "y": 0,
          "largura": 20,
          "altura": 5,
          "campo": "CUSTOMER->RETIRADA",
          "formato": "#,##0.00",
          "alinhamento": "direita"
        },
        {
          "tipo": "campo",
          "x": 170,
          "y": 0,
          "largura": 24,
          "altura": 5,
          "campo": "CUSTOMER->SALDO_DINHEIRO",
          "formato": "#,##0.00",
          "alinhamento": "direita"
        },
        {
          "tipo": "campo",
          "x": 196,
          "y": 0,
          "largura": 24,
          "altura": 5,
          "campo": "CUSTOMER->SALDO_CAIXA",
          "formato": "#,##0.00",
          "alinhamento": "direita"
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
          "largura": 277,
          "altura": 0
        },
        {
          "tipo": "texto",
          "x": 0,
          "y": 1,
          "largura": 50,
          "altura": 5,
          "texto": "Total de registros:",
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
        }
      ]
    }
  ]
}
