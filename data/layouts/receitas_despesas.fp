{
  "versao": 1,
  "titulo": "Receitas e despesas",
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
          "texto": "Tipo",
          "fonte": {
            "negrito": true
          }
        },
        {
          "tipo": "texto",
          "x": 22,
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
          "x": 59,
          "y": 10.5,
          "largura": 35,
          "altura": 5,
          "texto": "Subcategoria",
          "fonte": {
            "negrito": true
          }
        },
        {
          "tipo": "texto",
          "x": 96,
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
          "x": 138,
          "y": 10.5,
          "largura": 30,
          "altura": 5,
          "texto": "Caixa",
          "fonte": {
            "negrito": true
          }
        },
        {
          "tipo": "texto",
          "x": 170,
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
          "x": 202,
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
          "x": 229,
          "y": 10.5,
          "largura": 26,
          "altura": 5,
          "texto": "Valor",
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
          "campo": "CUSTOMER->TIPO_CONTAS"
        },
        {
          "tipo": "campo",
          "x": 22,
          "y": 0,
          "largura": 35,
          "altura": 5,
          "campo": "CUSTOMER->CATEGORIA"
        },
        {
          "tipo": "campo",
          "x": 59,
          "y": 0,
          "largura": 35,
          "altura": 5,
          "campo": "CUSTOMER->SUBCATEGORIA"
        },
        {
          "tipo": "campo",
          "x": 96,
          "y": 0,
          "largura": 40,
          "altura": 5,
          "campo": "CUSTOMER->COMPANHIA"
        },
        {
          "tipo": "campo",
          "x": 138,
          "y": 0,
          "largura": 30,
          "altura": 5,
          "campo": "CUSTOMER->CAIXA"
        },
        {
          "tipo": "campo",
          "x": 170,
          "y": 0,
          "largura": 30,
          "altura": 5,
          "campo": "CUSTOMER->DOCUMENTO"
        },
        {
          "tipo": "campo",
          "x": 202,
          "y": 0,
          "largura": 25,
          "altura": 5,
          "campo": "CUSTOMER->NDOC"
        },
        {
          "tipo": "campo",
          "x": 229,
          "y": 0,
          "largura": 26,
          "altura": 5,
          "campo": "CUSTOMER->VALOR",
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
