{
  "versao": 1,
  "titulo": "Fluxo de caixa",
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
          "largura": 20,
          "altura": 5,
          "texto": "Data",
          "fonte": {
            "negrito": true
          }
        },
        {
          "tipo": "texto",
          "x": 22,
          "y": 10.5,
          "largura": 40,
          "altura": 5,
          "texto": "Companhia",
          "fonte": {
            "negrito": true
          }
        },
        {
          "tipo": "texto",
          "x": 64,
          "y": 10.5,
          "largura": 30,
          "altura": 5,
          "texto": "Documento",
          "fonte": {
            "negrito": true
          }
        },
        {
          "tipo": "texto",
          "x": 96,
          "y": 10.5,
          "largura": 25,
          "altura": 5,
          "texto": "Nº Doc.",
          "fonte": {
            "negrito": true
          }
        },
        {
          "tipo": "texto",
          "x": 123,
          "y": 10.5,
          "largura": 35,
          "altura": 5,
          "texto": "Categoria",
          "fonte": {
            "negrito": true
          }
        },
        {
          "tipo": "texto",
          "x": 160,
          "y": 10.5,
          "largura": 26,
          "altura": 5,
          "texto": "Crédito",
          "fonte": {
            "negrito": true
          },
          "alinhamento": "direita"
        },
        {
          "tipo": "texto",
          "x": 188,
          "y": 10.5,
          "largura": 26,
          "altura": 5,
          "texto": "Débito",
          "fonte": {
            "negrito": true
          },
          "alinhamento": "direita"
        },
        {
          "tipo": "texto",
          "x": 216,
          "y": 10.5,
          "largura": 28,
          "altura": 5,
          "texto": "Saldo",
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
          "largura": 20,
          "altura": 5,
          "campo": "CUSTOMER->DATA"
        },
        {
          "tipo": "campo",
          "x": 22,
          "y": 0,
          "largura": 40,
          "altura": 5,
          "campo": "CUSTOMER->CIA"
        },
        {
          "tipo": "campo",
          "x": 64,
          "y": 0,
          "largura": 30,
          "altura": 5,
          "campo": "CUSTOMER->DOCUMENTO"
        },
        {
          "tipo": "campo",
          "x": 96,
          "y": 0,
          "largura": 25,
          "altura": 5,
          "campo": "CUSTOMER->NDOC"
        },
        {
          "tipo": "campo",
          "x": 123,
          "y": 0,
          "largura": 35,
          "altura": 5,
          "campo": "CUSTOMER->CATEGORIA"
        },
        {
          "tipo": "campo",
          "x": 160,
          "y": 0,
          "largura": 26,
          "altura": 5,
          "campo": "CUSTOMER->CREDITO",
          "formato": "#,##0.00",
          "alinhamento": "direita"
        },
        {
          "tipo": "campo",
          "x": 188,
          "y": 0,
          "largura": 26,
          "altura": 5,
          "campo": "CUSTOMER->DEBITO",
          "formato": "#,##0.00",
          "alinhamento": "direita"
        },
        {
          "tipo": "campo",
          "x": 216,
          "y": 0,
          "largura": 28,
          "altura": 5,
          "campo": "CUSTOMER->SALDO_ATUAL",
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
