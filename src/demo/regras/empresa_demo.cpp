/*
 * Fills a new data folder with a demonstration shop. instala_demo checks that there are no
 * companies or products yet, runs the grava_ functions in one transaction and commits at the end;
 * postal codes and the NF-e folder follow outside it. The steps go from registers to documents,
 * because later ones look up earlier rows by code or name: orders read products, accounts read
 * companies, categories and cash accounts. The constant tables feed several steps, so a changed
 * code must change wherever it is named. A refusal tested with exige ends the run with an
 * exception.
 */
#include "demo/regras/empresa_demo.h"

#include <QDir>
#include <QStringList>
#include <stdexcept>

#include "core/regras/usuarios.h"
#include "finance/regras/caixas.h"
#include "finance/regras/cartoes.h"
#include "finance/regras/categorias.h"
#include "finance/regras/documentos.h"
#include "finance/regras/pagar.h"
#include "finance/regras/receber.h"
#include "platform/db/connection.h"
#include "platform/db/escrita.h"
#include "platform/texto/formato.h"
#include "purchases/regras/compra.h"
#include "quotations/regras/trabalho_orcamento.h"
#include "registers/regras/aliquota_icms.h"
#include "reference/regras/bancos_cep.h"
#include "registers/regras/cartoes_credito.h"
#include "registers/regras/companhias.h"
#include "registers/regras/familias.h"
#include "registers/regras/lista.h"
#include "registers/regras/natureza.h"
#include "registers/regras/produtos.h"
#include "registers/regras/servicos.h"
#include "registers/regras/transp.h"
#include "registers/regras/vendedor.h"
#include "sales/regras/pedido_confirmacao.h"
#include "sales/regras/pedido_itens.h"
#include "sales/regras/pedido_precos.h"
#include "settings/regras/pasta_nfe.h"
#include "stock_ledger/regras/linhas_movimento.h"
#include "stock/regras/lancamento_movimento.h"
#include "stock/regras/movimento.h"
#include "settings/regras/preferencias.h"
#include "demo/regras/chaves.h"

namespace orv::demo {

namespace empresa_demo_detalhe {

// The literals here carry accents and are read as UTF-8; fromLatin1 would turn each accented
// letter into two wrong characters.
QString u8(const char* s) { return QString::fromUtf8(s); }

// A write the empty folder cannot refuse; a refusal is a fault of this data.
void exige(bool ok, const char* o_que) {
    // The exception leaves instala_demo before its commit. The text in o_que completes the
    // sentence, so callers pass it with its article, as in "os caixas".
    if (!ok) throw std::runtime_error(std::string("demonstração: não foi possível gravar ") + o_que);
}

// An amount as the windows' boxes show it ("1234,50").
QString caixa_valor(double v) { return texto::formata(v, QStringLiteral("#######0.00")); }
// Gives the day first with leading zeros, so 5 March 2024 becomes "05/03/2024". An invalid date
// gives an empty text.
QString caixa_data(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

// The shop's own data, shared by the settings row and its origin company.
const char* const kCnpjLoja = "11.222.333/0001-81";
const char* const kIeLoja = "110.042.490.114";
// Must stay the code of the one row in kCompanhias marked as origin: the posting defaults, the
// stock entry and the quotation name it, and grava_contas looks its key up and stops the run if it
// is not found.
const char* const kOrigem = "LOJA";
const char* const kVendedor = "VEND01";
const char* const kTransportadora = "Rápido Paulista Transportes";

// Cash accounts, categories and documents named by the posting defaults.
const char* const kCaixaLoja = "Caixa Loja";
const char* const kCaixaBanco = "Banco do Brasil";
const char* const kCaixaCartoes = "Cartões";

// ------------------------------------------------------------ the settings

void grava_preferencias(db::Connection& c) {
    // These are the issuer's details. The name, CNPJ, state registration and address are also held
    // by the origin company in kCompanhias; only the CNPJ and registration come from shared
    // constants, so a change to the rest has to be typed in both places.
    settings::DadosEmpresa e;
    e.razao = u8("Orvalta Demonstração Comércio Ltda");
    e.fantasia = u8("Papelaria e Móveis Orvalta");
    e.cnpj = u8(kCnpjLoja);
    e.inscricao_estadual = u8(kIeLoja);
    e.endereco = u8("Avenida Paulista");
    e.numero = u8("1000");
    e.complemento = u8("Loja 2");
    e.bairro = u8("Bela Vista");
    e.cidade = u8("São Paulo");
    e.estado = u8("SP");
    e.cep = u8("01310-100");
    e.fone = u8("11 3251-0000");
    e.codigo_uf = u8("35");
    e.numero_municipio = u8("3550308");
    e.ambiente = u8("2");   // homologation: the files are for trying out
    settings::inicia_dados_empresa(c, e);

    // Simples Nacional (CRT 1), invoice page of 20 product lines, the
    // detailed counter sale, no fiscal printer.
    const settings::Preferencias p = settings::le_preferencias(c);
    // The settings are read back first so that the counters already in the folder can be passed on
    // unchanged, both inside g and as the separate last argument. The orders and the quotation
    // draw their numbers from these counters later.
    settings::Gerais g;
    g.crt_emitente = u8("1");
    g.n_produtos = 20;
    g.contadores = p.contadores;
    g.expresso = false;
    g.bematech = false;
    g.desconto = true;
    g.gerarconta = false;
    // Success is an empty result here, unlike the optional or status values that the other steps
    // test.
    exige(settings::inicia_gerais(c, g, p.contadores).empty(), "as preferências");

    // The defaults refer to cash accounts, categories and documents by name, and grava_financeiro
    // adds those rows only after this. The cash accounts share constants with it; "Vendas",
    // "Balcão", "Compras", "Mercadorias", "Dinheiro" and "Boleto" are typed again there and must
    // match letter for letter.
    settings::PadroesLancamento receber{u8(kCaixaLoja), u8("Vendas"), u8("Balcão"), u8(kOrigem), u8("Dinheiro"), {}};
    settings::PadroesLancamento pagar{u8(kCaixaBanco), u8("Compras"), u8("Mercadorias"), u8(kOrigem), u8("Boleto"), {}};
    settings::inicia_padroes(c, receber, pagar);
}

// ------------------------------------------------------------ cash registers

void grava_financeiro(db::Connection& c, const finance::CarimboConta& carimbo) {
    // The flag marks the document that stands for a card, true only for "Cartão". grava_contas
    // finds "Boleto" and "Cheque" by these names, so renaming either one here alone stops the
    // installation.
    const struct {
        const char* nome;
        bool cartao;
    } documentos[] = {{"Dinheiro", false}, {"Cheque", false}, {"Boleto", false}, {"Cartão", true}, {"Outros", false}};
    for (const auto& d : documentos)
        exige(finance::inclui_documento(c, u8(d.nome), d.cartao, carimbo.usuario).has_value(), "os documentos");

    // The last figure is the opening balance: 500 in the shop's drawer, 12500 in the bank and
    // nothing in the card account, which the cards below name as theirs.
    const struct {
        const char* nome;
        const char* descricao;
        const char* agencia;
        const char* conta;
        double saldo;
    } caixas[] = {{kCaixaLoja, "Gaveta do balcão", "", "", 500},
                  {kCaixaBanco, "Conta movimento", "1234-5", "56789-0", 12500},
                  {kCaixaCartoes, "Recebimentos de cartão", "", "", 0}};
    for (const auto& k : caixas)
        exige(finance::inclui_caixa(c, {u8(k.nome), u8(k.descricao), u8(k.agencia), u8(k.conta), k.saldo}).has_value(),
              "os caixas");

    // The type is "R" for money coming in and "P" for money going out. A category is identified by
    // its pair of names, so "Vendas" appears twice with different subcategories, and grava_contas
    // must ask for a pair that exists here.
    const struct {
        const char* categoria;
        const char* subcategoria;
        const char* descricao;
        const char* tipo;
    } categorias[] = {{"Vendas", "Balcão", "Vendas no balcão", "R"},
                      {"Vendas", "Pedidos", "Vendas por pedido", "R"},
                      {"Serviços", "Montagem", "Montagem e treinamento", "R"},
                      {"Compras", "Mercadorias", "Mercadorias para revenda", "P"},
                      {"Despesas", "Energia", "Energia elétrica", "P"},
                      {"Despesas", "Aluguel", "Aluguel da loja", "P"}};
    for (const auto& k : categorias)
        exige(finance::inclui_categoria(c, {u8(k.categoria), u8(k.subcategoria), u8(k.descricao), u8(k.tipo)}, carimbo)
                  .has_value(),
              "as categorias");

    // The payment cards of the counter sale and the installment dialog,
    // and the card register.
    const struct {
        const char* nome;
        const char* tipo;
        double dias, desconto;
    } cartoes[] = {{"VISA", "Crédito", 30, 3.5}, {"ELO", "Débito", 1, 1.8}};
    for (const auto& k : cartoes) {
        // The members are filled by position, ending with the user, date and time of the stamp.
        // Both cards pay into kCaixaCartoes, so that cash account has to be written before them.
        finance::Cartao cartao{u8(k.nome), u8(k.tipo), u8(kCaixaCartoes), k.dias, k.desconto, 0,
                               carimbo.usuario, carimbo.data, carimbo.hora};
        exige(finance::inclui_cartao(c, cartao) == finance::GravacaoCartao::Gravado, "os cartões");
    }
    // The card register is a second table with its own type. The account, the 30 days and the 3.5
    // of VISA are typed again here, so a change to that card in the list above must be repeated.
    registers::CartaoCredito credito{u8("VISA"), u8(kCaixaCartoes), 30, 3.5, 0, carimbo.usuario, carimbo.data,
                                     carimbo.hora};
    exige(registers::inclui_cartao(c, credito) == registers::ResultadoCartao::Gravado, "os cartões de crédito");
}

// ------------------------------------------------------------ registers

void grava_tabelas_fiscais(db::Connection& c) {
    // The sale's ICMS rate by the customer's state. The shop is in the
    // Simples Nacional (CRT 1): its ICMS is paid in the single monthly tax
    // and its invoices carry none (CSOSN 102), so the rate is 0 in every
    // state and the invoice window, the printed invoice and the NF-e agree.
    const struct {
        const char* uf;
        double icms;
    } aliquotas[] = {{"SP", 0}, {"RJ", 0}, {"MG", 0}, {"PR", 0}};
    for (const auto& a : aliquotas)
        exige(registers::inclui_aliquota(c, {u8(a.uf), a.icms, 0}).has_value(), "as alíquotas de ICMS");

    // "1102" and its description are used again by grava_entrada_estoque, which writes both texts
    // into the movement's header without looking them up, so the two places have to be kept alike.
    const struct {
        const char* cfop;
        const char* natureza;
    } naturezas[] = {{"5102", "Venda de mercadoria"},
                     {"6102", "Venda de mercadoria para outro estado"},
                     {"5933", "Prestação de serviço"},
                     {"1102", "Compra para comercialização"}};
    for (const auto& n : naturezas)
        exige(registers::inclui_natureza(c, {u8(n.cfop), u8(n.natureza)}).has_value(), "as naturezas");
}

// One row of kCompanhias, filled by position, so a member added in the middle shifts all the
// values after it. A detail that does not exist is an empty text and not a null pointer, because
// grava_ceps reads the first character of cep directly.
struct CompanhiaDemo {
    const char* codigo;
    const char* razao;
    bool cliente, fornecedor, origem;
    const char* documento;   // CPF for a person, CNPJ for a legal entity (none for the consumer)
    bool pessoa_fisica;
    const char* ie;
    const char* endereco;
    const char* numero;
    const char* bairro;
    const char* cidade;
    const char* uf;
    const char* cep;
    const char* ibge;
    const char* ddd;
    const char* fone;
    const char* email;
    const char* contato;
};

// Customers, suppliers and the shop itself, in São Paulo and Rio de
// Janeiro; ESCRITORIO holds a CNPJ of the letters-and-digits kind.
const CompanhiaDemo kCompanhias[] = {
    {"CONSUMIDOR", "Consumidor", true, false, false, "", true, "", "", "", "", "São Paulo", "SP", "", "3550308", "",
     "", "", ""},
    {kOrigem, "Orvalta Demonstração Comércio Ltda", false, false, true, kCnpjLoja, false, kIeLoja, "Avenida Paulista",
     "1000", "Bela Vista", "São Paulo", "SP", "01310-100", "3550308", "11", "11 3251-0000", "loja@orvalta.com.br",
     "Gerência"},
    {"MERCADO", "Mercadinho Bom Preço Ltda", true, false, false, "45.821.097/0001-31", false, "245.158.732.027",
     "Rua Barão de Jaguara", "655", "Centro", "Campinas", "SP", "13015-001", "3509502", "19", "19 3232-4455",
     "compras@bompreco.com.br", "Sílvia"},
    {"ESCRITORIO", "Escritório Modelo Serviços S.A.", true, false, false, "12.ABC.345/01DE-35", false, "86.543.21-4",
     "Avenida Rio Branco", "128", "Centro", "Rio de Janeiro", "RJ", "20040-001", "3304557", "21", "21 2220-3344",
     "adm@escritoriomodelo.com.br", "Paulo"},
    {"ANA", "Ana Beatriz Costa", true, false, false, "529.982.247-25", true, "", "Rua Gavião Peixoto", "70",
     "Icaraí", "Niterói", "RJ", "24230-100", "3303302", "21", "21 98765-4321", "ana.costa@exemplo.com.br", ""},
    {"CARLOS", "Carlos Eduardo Lima", true, false, false, "386.104.952-05", true, "", "Avenida Ana Costa", "300",
     "Gonzaga", "Santos", "SP", "11060-002", "3548500", "13", "13 99123-4567", "carlos.lima@exemplo.com.br", ""},
    {"MOVEIS", "Móveis Serra Indústria Ltda", false, true, false, "07.193.042/0001-35", false, "148.210.479.090",
     "Rua Marechal Deodoro", "1500", "Centro", "São Bernardo do Campo", "SP", "09710-011", "3548708", "11",
     "11 4332-1100", "vendas@moveisserra.com.br", "Renato"},
    {"PAPELFORTE", "Distribuidora Papel Forte Ltda", false, true, false, "33.592.648/0001-53", false, "77.123.45-8",
     "Rua da Alfândega", "210", "Centro", "Rio de Janeiro", "RJ", "20070-001", "3304557", "21", "21 2509-7788",
     "pedidos@papelforte.com.br", "Mariana"},
    {"ENERGIA", "Companhia Paulista de Energia", false, true, false, "61.034.875/0001-07", false, "798.452.106.331",
     "Rua da Consolação", "2500", "Consolação", "São Paulo", "SP", "01301-100", "3550308", "11", "11 3003-0000",
     "atendimento@cpenergia.com.br", ""},
};

// Returns the number of companies written, nine with the present table; the salesperson and the
// carrier added at the end are not counted. The companies name the salesperson before that row
// exists, as both are linked by the code kVendedor.
int grava_companhias(db::Connection& c, const QDate& hoje, const QTime& hora) {
    const registers::CarimboCompanhia carimbo{QString::fromLatin1(core::kSupervisor), hoje, hora};
    int n = 0;
    for (const CompanhiaDemo& k : kCompanhias) {
        registers::Companhia d;
        d.codigo = u8(k.codigo);
        d.razao = u8(k.razao);
        d.cliente = k.cliente;
        d.fornecedor = k.fornecedor;
        d.origem = k.origem;
        // The person flag decides two things together: the type, "1" for a person and "2" for a
        // legal entity, and whether the document goes to the CPF or the CNPJ. The other document
        // stays unset, and CONSUMIDOR has an empty CPF.
        d.pessoa = k.pessoa_fisica ? u8("1") : u8("2");
        (k.pessoa_fisica ? d.cpf : d.cnpj) = u8(k.documento);
        d.ie = u8(k.ie);
        // Only customers that are legal entities get a credit limit, here MERCADO and ESCRITORIO;
        // the people and the suppliers keep the default of the type.
        if (k.cliente && !k.pessoa_fisica) d.limite = 5000;
        // CONSUMIDOR is the anonymous customer and gets no salesperson. The pointers are compared
        // by content with qstrcmp, since == would compare addresses.
        if (k.cliente && qstrcmp(k.codigo, "CONSUMIDOR") != 0) d.vendedor = u8(kVendedor);
        d.data_cadastro = hoje;
        d.substituicao = u8("Não");
        // The address block is filled by position, and the empty QStrings hold the places of
        // members the demo has no value for. Dropping one would move the telephone or the e-mail
        // into the wrong member.
        d.principal = {u8(k.endereco), u8(k.numero), u8(k.bairro), u8(k.cidade), u8(k.uf), u8(k.cep),
                       u8(k.contato), QString(), u8(k.ddd), u8(k.fone), QString(), QString(), u8(k.email),
                       QString(), QString()};
        d.ibge = u8(k.ibge);
        d.ddi = u8("55");
        d.pais = u8("Brasil");
        d.bacen = u8("1058");
        exige(registers::grava_companhia(c, std::nullopt, d, carimbo).situacao == registers::SituacaoGravacao::Gravada,
              "as companhias");
        ++n;
    }

    // The commission of 3 is read back from this row by grava_pedido_venda, so the salesperson
    // must be in place before the first sales order.
    registers::Vendedor v;
    v.codigo = u8(kVendedor);
    v.nome = u8("Marcos Almeida");
    v.meta = 20000;
    v.comissao = 3;
    v.textos = {{u8("CPF"), u8("714.253.806-62")}, {u8("Cidade"), u8("São Paulo")}, {u8("estado"), u8("SP")},
                {u8("DDD"), u8("11")},              {u8("FONE1"), u8("11 98888-1234")},
                {u8("EMAIL"), u8("marcos@orvalta.com.br")}};
    exige(registers::inclui_vendedor(c, v) == registers::ResultadoVendedor::Gravado, "o vendedor");

    // The quotation names this carrier by the text of kTransportadora and not by a key, so the
    // name has to be the same in both places, accents included.
    registers::Transportadora t;
    t.nome = u8(kTransportadora);
    t.cnpj = u8("29.047.315/0001-76");
    t.ie = u8("535.214.605.017");
    t.endereco = u8("Rodovia Anhanguera, km 18");
    t.bairro = u8("Jaraguá");
    t.cidade = u8("São Paulo");
    t.estado = u8("SP");
    t.cep = u8("05276-000");
    t.contato = u8("Jorge");
    t.ddd = u8("11");
    t.fone1 = u8("11 3917-2000");
    t.email = u8("coleta@rapidopaulista.com.br");
    exige(registers::inclui_transportadora(c, t).has_value(), "a transportadora");
    return n;
}

// The demo's own addresses (companies, carrier) in the postal-code
// databases, so that looking their codes up finds them.
void grava_ceps(const QString& pasta) {
    std::vector<reference::EnderecoCep> ceps;
    // CONSUMIDOR has no postal code and is skipped, which leaves eight company addresses; the
    // carrier below makes nine.
    for (const CompanhiaDemo& k : kCompanhias)
        if (*k.cep) ceps.push_back({u8(k.cep), u8(k.endereco), u8(k.bairro), u8(k.cidade), u8(k.uf)});
    // The carrier is not in kCompanhias, so its address is typed again, here without the "km 18"
    // that its own record carries: this entry holds the street alone.
    ceps.push_back({u8("05276-000"), u8("Rodovia Anhanguera"), u8("Jaraguá"), u8("São Paulo"), u8("SP")});
    reference::acrescenta_enderecos_cep(pasta, ceps);
}

// One row of kProdutos, filled by position. The figures are per unit, apart from saldo and minimo,
// which are quantities in stock. A row may end at peso, and entrada is then 0 and the whole saldo
// is written with the product.
struct ProdutoDemo {
    const char* codigo;
    const char* descricao;
    const char* familia;
    const char* subfamilia;
    const char* fornecedor;
    const char* ncm;
    const char* unidade;
    double custo, preco1, saldo, minimo, peso;
    double entrada = 0;   // of `saldo`, the part received by the demo's stock entry
};

// The codes are named again in kListaKit, the sales orders, the quotation and the purchase order.
// A code that is missing here stops an order or the quotation when it is looked up. The supplier
// must be the code of a company in kCompanhias.
const ProdutoDemo kProdutos[] = {
    {"CAD01", "Cadeira de escritório giratória", "Móveis", "Escritório", "MOVEIS", "94013000", "UN", 180, 329.9, 15, 4,
     12},
    {"MES01", "Mesa de escritório 120 cm", "Móveis", "Escritório", "MOVEIS", "94033000", "UN", 250, 459, 8, 2, 28},
    {"ARM01", "Armário de aço 2 portas", "Móveis", "Arquivo", "MOVEIS", "94031000", "UN", 390, 689, 4, 1, 45},
    {"PAP01", "Papel sulfite A4 500 folhas", "Papelaria", "Papel", "PAPELFORTE", "48025610", "PCT", 18.5, 29.9, 200,
     50, 2.3, 100},
    {"CAN01", "Caneta esferográfica azul, caixa com 50", "Papelaria", "Escrita", "PAPELFORTE", "96081000", "CX", 22,
     39.9, 60, 10, 0.4},
    {"GRA01", "Grampeador de mesa 26/6", "Papelaria", "Escritório", "PAPELFORTE", "84729010", "UN", 14, 27.5, 35, 5,
     0.3},
    {"PAS01", "Pasta arquivo A-Z lombo largo", "Papelaria", "Arquivo", "PAPELFORTE", "48203000", "UN", 9.8, 17.9, 120,
     20, 0.5, 50},
    {"MOU01", "Mouse óptico USB", "Informática", "Acessórios", "PAPELFORTE", "84716053", "UN", 19, 39.9, 50, 10, 0.1},
    {"TEC01", "Teclado USB ABNT2", "Informática", "Acessórios", "PAPELFORTE", "84716052", "UN", 35, 69.9, 30, 5, 0.6},
    {"CAL01", "Calculadora de mesa 12 dígitos", "Informática", "Acessórios", "PAPELFORTE", "84701000", "UN", 24, 49.9,
     25, 5, 0.2},
};

// One service, filled by position; in the last three figures the ISS rate comes first, then the
// price charged, then the cost. For MONT that is 5, 80 and 30.
struct ServicoDemo {
    const char* codigo;
    const char* descricao;
    const char* lista;   // item of the municipal service list
    double iss, valor, custo;
};
const ServicoDemo kServicos[] = {
    {"MONT", "Montagem de móveis de escritório", "14.06", 5, 80, 30},
    {"TREI", "Treinamento em informática (2 horas)", "8.02", 2, 150, 60},
};

// The composite: a workstation of one desk, one chair and their assembly.
const char* const kKit = "KIT01";
// The flag says in which table the code is to be sought, kServicos when true and kProdutos when
// false. It also decides the type and the source of the description in the bill of materials.
const struct {
    const char* simples;
    double qtde;
    bool servico;
} kListaKit[] = {{"MES01", 1, false}, {"CAD01", 1, false}, {"MONT", 1, true}};

// Turns a table row into a full product record. grava_produtos uses it for the simple products and
// for the kit, and sets for the kit what differs from a simple product.
registers::Produto produto_demo(const ProdutoDemo& k) {
    registers::Produto p;
    p.codigo = u8(k.codigo);
    p.descricao = u8(k.descricao);
    p.familia = u8(k.familia);
    p.subfamilia = u8(k.subfamilia);
    p.fornecedor = u8(k.fornecedor);
    p.marca = u8("Orvalta");
    p.classfiscal = u8(k.ncm);
    p.unidade = u8(k.unidade);
    p.custo = p.customedio = p.valorultimacompra = k.custo;
    // Price tiers: list price, 5 % and 10 % below it (two decimals).
    p.preco1 = k.preco1;
    // For the desk at 459.00 the second price is 436.05 and the third 413.10. Each tier is worked
    // out from the list price, not from the tier before it, so rounding does not add up.
    p.preco2 = texto::centavos(k.preco1 * 0.95);
    p.preco3 = texto::centavos(k.preco1 * 0.90);
    p.comissao1 = 3;
    p.comissao2 = 2;
    p.comissao3 = 1;
    p.aliquotaicms = 0;   // Simples Nacional: no ICMS on the invoice
    // The part that arrives by the stock entry is held back, or it would be counted twice. Paper
    // starts at 200 - 100 = 100 and the entry brings the other 100; a product without an entry
    // starts at its full figure.
    p.saldo = p.disponivel = k.saldo - k.entrada;
    p.qtdeminima = k.minimo;
    p.peso_l = k.peso;
    // The gross weight is taken as the net weight plus a tenth, to two decimals: 12 kg gives 13.2
    // and 2.3 kg gives 2.53.
    p.peso_b = texto::arredonda_casas(k.peso * 1.1, 2);
    return p;
}

// Both counts come from one call because the kit needs products and services written together. The
// kit counts as a product, so the present tables give 11 products and 2 services.
struct ContagemProdutos {
    int produtos = 0, servicos = 0;
};

// Services and simple products are written first, then the kit, then its list, and the cost is
// calculated last. The list reads the service's description from the database, and the calculation
// needs the kit and all its lines in place.
ContagemProdutos grava_produtos(db::Connection& c, const QDate& hoje, const QTime& hora) {
    const registers::CarimboProduto carimbo{QString::fromLatin1(core::kSupervisor), hoje, hora};
    ContagemProdutos n;
    for (const ServicoDemo& s : kServicos) {
        const registers::GravacaoServico g =
            registers::grava_servico(c, std::nullopt, {u8(s.codigo), u8(s.descricao), u8(s.lista), s.iss, s.valor, s.custo});
        exige(g.situacao == registers::SituacaoServico::Gravado, "os serviços");
        ++n.servicos;
    }
    // With the present list the cost is 250 + 180 + 30 = 460 and the price 459 + 329.90 + 80 =
    // 868.90, for desk, chair and assembly in that order.
    double custo_kit = 0, preco_kit = 0;
    for (const ProdutoDemo& k : kProdutos) {
        const registers::GravacaoProduto g = registers::grava_produto(c, std::nullopt, produto_demo(k), {}, carimbo, true);
        exige(g.situacao == registers::SituacaoProduto::Gravado, "os produtos");
        ++n.produtos;
    }
    // The kit's cost and price: its components' (the bill of materials
    // below prices the same rows).
    for (const auto& item : kListaKit) {
        // Both tables are searched for each component, and the flag lets only one of them match,
        // so a product and a service with the same code would not be added together.
        for (const ProdutoDemo& k : kProdutos)
            if (!item.servico && qstrcmp(k.codigo, item.simples) == 0) {
                custo_kit += item.qtde * k.custo;
                preco_kit += item.qtde * k.preco1;
            }
        for (const ServicoDemo& s : kServicos)
            if (item.servico && qstrcmp(s.codigo, item.simples) == 0) {
                custo_kit += item.qtde * s.custo;
                preco_kit += item.qtde * s.valor;
            }
    }
    // The weight of 40 is typed, not summed: it is the desk's 28 plus the chair's 12 and has to
    // follow them. No entry is given, so the 2 in stock are written with the product itself.
    ProdutoDemo kit{kKit, "Kit estação de trabalho (mesa, cadeira e montagem)", "Móveis", "Escritório", "MOVEIS",
                    "94033000", "UN", custo_kit, preco_kit, 2, 0, 40};
    registers::Produto p = produto_demo(kit);
    // produto_demo knows nothing of composites, so the mark is set here, before the record is
    // written.
    p.composto = true;
    exige(registers::grava_produto(c, std::nullopt, p, {}, carimbo, true).situacao == registers::SituacaoProduto::Gravado,
          "o produto composto");
    ++n.produtos;
    for (const auto& item : kListaKit) {
        registers::ItemLista l;
        l.composto = p.codigo;
        l.descricao_composto = p.descricao;
        l.simples = u8(item.simples);
        l.qtde = item.qtde;
        if (item.servico) {
            l.tipo = u8(registers::kTipoServico);
            // A service's description is read back from the database, where the loop at the top of
            // this function put it; a product's is taken from kProdutos below.
            l.descricao_simples = registers::descricao_do_servico(c, l.simples);
        } else {
            for (const ProdutoDemo& k : kProdutos)
                if (qstrcmp(k.codigo, item.simples) == 0) l.descricao_simples = u8(k.descricao);
        }
        registers::inclui_item_lista(c, l);
    }
    // Runs only after the loop has added every component, as a calculation made earlier would miss
    // the later lines. An empty result stops the installation.
    exige(registers::calcula_custo(c, p.codigo).has_value(), "a lista do produto composto");
    return n;
}

// The last delivery of the paper supplier, typed in the stock movement
// window: the products' stock reaches the demo's figures through it.
void grava_entrada_estoque(db::Connection& c, const QDate& hoje, const QTime& hora) {
    // The header applies to all the lines, so every product with an entry must come from
    // PAPELFORTE: the loop below does not look at the supplier. The movement is dated a week back,
    // while the stamp at the end carries today's date and time.
    stock::CabecalhoMovimento cab;
    cab.numero = stock::proximo_numero_movimento(c);
    cab.tipo = u8(stock_ledger::kMovimentoInclusao);
    cab.companhia = u8("PAPELFORTE");
    cab.origem = u8(kOrigem);
    cab.observacao = u8("Entrega da nota 4521");
    cab.data = hoje.addDays(-7);
    cab.nota = 4521;
    cab.natureza = u8("Compra para comercialização");
    cab.cfop = u8("1102");
    QList<stock::LinhaMovimento> linhas;
    for (const ProdutoDemo& k : kProdutos) {
        // Only products with a part to receive become lines. With the present table these are
        // paper, 100 at 18.50 for 1850.00, and folders, 50 at 9.80 for 490.00.
        if (k.entrada <= 0) continue;
        stock::LinhaMovimento l;
        l.produto = u8(k.codigo);
        l.descricao = u8(k.descricao);
        l.unidade = u8(k.unidade);
        l.familia = u8(k.familia);
        l.subfamilia = u8(k.subfamilia);
        l.qtde = k.entrada;
        l.preco = k.custo;
        l.valor = texto::centavos(k.custo * k.entrada);
        l.pesol = k.peso;
        // Comes after quantity, price and value are set, so that the taxes are worked out on the
        // finished line before it is copied into the list.
        stock::calcula_impostos_linha(l);
        linhas << l;
    }
    stock::confirma_movimento(c, cab, linhas, {QString::fromLatin1(core::kSupervisor), hoje, hora});
}

// ------------------------------------------------------------ documents

struct ItemDemo {
    // A product code and a quantity, shared by the sales orders and the purchase order; the price
    // is not held here, as each order finds it by the code.
    const char* produto;
    double qtde;
};

// A sales order typed in the order window: its lines through the work
// table with the customer's price tier and ICMS rate, then confirmed.
void grava_pedido_venda(db::Connection& c, const QString& cliente, const QDate& data, const QDate& entrega,
                        const QString& observacao, std::initializer_list<ItemDemo> itens, const QDate& hoje,
                        const QTime& hora) {
    const QString usuario = QString::fromLatin1(core::kSupervisor);
    const sales::CarimboPedido carimbo{usuario, hoje, hora};
    // The work table is kept by user. It is emptied before the first line so that nothing left
    // there under the same user gets into this order, and again after the confirmation so that the
    // next order starts with none.
    sales::esvazia_trabalho(c, usuario);
    sales::CabecalhoPedido cab;
    // The number is drawn before the lines are added, because each line is passed on together with
    // this header.
    cab.venda = QString::number(settings::reserva_numero(c, settings::Contador::Venda));
    // The header takes dates and amounts as text, in the form a window's box holds them, so they
    // go through caixa_data and caixa_valor and are not passed as values.
    cab.data = caixa_data(data);
    cab.companhia = cliente;
    cab.desconto = caixa_valor(0);
    cab.entrega = caixa_data(entrega);
    cab.observacao = observacao;
    cab.vendedor = u8(kVendedor);
    cab.comissao = caixa_valor(registers::comissao_do_vendedor(c, cab.vendedor));
    cab.nota = u8("0");
    for (const ItemDemo& i : itens) {
        const sales::ConsultaLinha l = sales::produto_por_codigo(c, u8(i.produto), u8("P1"), cliente);
        // The product is an optional and is read right below, so a missing code has to stop here.
        // The same holds for the tests before each read in the quotation.
        exige(l.produto.has_value(), "um item do pedido de venda");
        // The price arrives as text with a decimal comma. It is parsed only for the line's value,
        // so "29,90" becomes 29.9 for calc_v, while the text itself goes into the line as it came.
        const double preco = texto::parseNumeroBr(l.produto->preco);
        sales::LinhaDigitada d;
        d.produto = l.produto->codigo;
        d.descricao = l.produto->descricao;
        d.unidade = l.produto->unidade;
        d.qtde = caixa_valor(i.qtde);
        d.preco = l.produto->preco;
        d.valor = sales::calc_v(preco, i.qtde);
        d.ipi = l.produto->ipi;
        // A state without a rate counts as 0, which is also the rate of the states in the demo's
        // table.
        d.icms = caixa_valor(l.icms.value_or(0));
        // This result reports failure and not success: a line is accepted when falha is not set,
        // hence the negation.
        exige(!sales::inclui_item(c, usuario, cab, d, l.produto->peso_unitario, carimbo).falha,
              "um item do pedido de venda");
    }
    const sales::ConfirmacaoPedido r = sales::confirma_pedido(c, usuario, cab, carimbo);
    exige(r.situacao == sales::SituacaoConfirmacao::Confirmado, "o pedido de venda");
    sales::esvazia_trabalho(c, usuario);
}

void grava_orcamento(db::Connection& c, const QDate& hoje, const QTime& hora) {
    const QString usuario = QString::fromLatin1(core::kSupervisor);
    const QString numero = QString::number(settings::reserva_numero(c, settings::Contador::Orcamento));
    const QString cliente = u8("CARLOS");
    quotations::esvazia_trabalho_orcamento(c, usuario);
    // Adds one line to the quotation's work table. It captures by reference the number, customer
    // and user set above, so those have to be ready before the first call. The description and
    // price are read from the registers, and only code and quantity are given.
    const auto linha = [&](const QString& tipo, const QString& codigo, double qtde) {
        quotations::ItemOrcamento i;
        i.tipo = tipo;
        i.produto = codigo;
        i.orcamento = numero;
        i.companhia = cliente;
        i.origem = u8(kOrigem);
        i.data = hoje;
        i.qtde = qtde;
        // "S" reads the service register and any other type the products. A service line has an
        // ISS rate but no unit, family, IPI or ICMS, which stay at the defaults of the type.
        if (tipo == QLatin1String("S")) {
            const auto s = quotations::servico_orcamento(c, codigo);
            exige(s.has_value(), "um serviço do orçamento");
            i.descricao = s->descricao;
            i.preco = s->valor;
            i.iss = s->iss;
        } else {
            const auto p = registers::le_produto_por_codigo(c, codigo);
            exige(p.has_value(), "um produto do orçamento");
            i.descricao = p->descricao;
            i.unidade = p->unidade;
            i.familia = p->familia;
            i.subfamilia = p->subfamilia;
            i.preco = p->preco1;
            i.ipi = p->aliquotaipi;
            i.icms = sales::icms_do_cliente(c, cliente).value_or(0);
        }
        i.valor = texto::centavos(i.preco * qtde);
        i.usuario = usuario;
        i.data_usu = hoje;
        i.hora_usu = hora;
        quotations::inclui_item_orcamento(c, usuario, i);
    };
    // The lines come to 2 x 49.90 = 99.80, 2 x 39.90 = 79.80 and 150.00 for the training.
    linha(u8("P"), u8("CAL01"), 2);
    linha(u8("P"), u8("MOU01"), 2);
    linha(u8("S"), u8("TREI"), 1);
    // The totals are taken from the work table, so this must follow the last line and come before
    // the confirmation, which receives them as text. Calling it earlier would leave lines out of
    // the totals.
    const quotations::TotaisOrcamento t = quotations::recalcula_trabalho(c, usuario, 0);
    quotations::ConfirmacaoOrcamento p;
    p.orcamento = numero;
    p.companhia = cliente;
    p.origem = u8(kOrigem);
    p.observacao = u8("Orçamento de demonstração: entrega na loja");
    p.vendedor = u8(kVendedor);
    p.data = caixa_data(hoje);
    p.margem = caixa_valor(0);
    p.total = caixa_valor(t.total);
    p.total_produtos = caixa_valor(t.produtos);
    p.total_servicos = caixa_valor(t.servicos);
    p.prazo = u8("10");
    p.utilizacao = u8("Consumo");
    p.transportadora = u8(kTransportadora);
    p.entrega = u8("Retirada na loja");
    p.usuario = usuario;
    p.hoje = hoje;
    p.hora = hora;
    exige(quotations::confirma_orcamento(c, usuario, p) == quotations::ResultadoConfirmacao::Gravado, "o orçamento");
    quotations::esvazia_trabalho_orcamento(c, usuario);
}

void grava_pedido_compra(db::Connection& c, const QDate& hoje, const QTime& hora) {
    const QString usuario = QString::fromLatin1(core::kSupervisor);
    const purchases::CarimboCompra carimbo{usuario, hoje, hora};
    // The purchase lines have a work table of their own, treated like that of the sales orders:
    // emptied under this user before the first line and after the confirmation.
    purchases::esvazia_itens(c, usuario);
    purchases::CabecalhoCompra cab;
    cab.compra = QString::number(settings::reserva_numero(c, settings::Contador::Compra));
    cab.companhia = u8("MOVEIS");
    cab.observacao = u8("Reposição de estoque");
    cab.data = hoje;
    cab.data_entrega = hoje.addDays(15);
    // The inner loop finds the table row for each code, since cost, unit and weight come from
    // kProdutos. Ten chairs at 180 make 1800.00 and five desks at 250 make 1250.00; a purchase is
    // priced at cost, not at the list price.
    for (const ItemDemo i : {ItemDemo{"CAD01", 10}, ItemDemo{"MES01", 5}}) {
        for (const ProdutoDemo& k : kProdutos) {
            if (qstrcmp(k.codigo, i.produto) != 0) continue;
            purchases::ItemCompra l;
            l.compra = cab.compra;
            l.data = hoje;
            l.data_entrega = cab.data_entrega;
            l.companhia = cab.companhia;
            // The family is asked of the database and not of the table row, so the products must
            // have been written before this order.
            const purchases::FamiliaItem f = purchases::familia_do_item(c, u8(k.codigo));
            l.familia = f.familia;
            l.subfamilia = f.subfamilia;
            l.produto = u8(k.codigo);
            l.descricao = u8(k.descricao);
            l.unidade = u8(k.unidade);
            l.qtde = i.qtde;
            l.preco = k.custo;
            l.valor = texto::centavos(k.custo * i.qtde);
            l.icms = 12;
            // The weight is that of the whole line: ten chairs of 12 give 120 and five desks of 28
            // give 140.
            l.pesol = k.peso * i.qtde;
            l.condentrega = u8("CIF");
            l.condpagto = u8("30 dias");
            l.utilizacao = u8("Revenda");
            purchases::inclui_item(c, usuario, l, carimbo);
        }
    }
    // The 2 is the number of codes in the loop above and has to change with it. As a code not
    // found in kProdutos adds no line, this comparison is also what brings a mistyped code to
    // light.
    exige(purchases::confirma_compra(c, usuario, cab, carimbo).linhas == 2, "o pedido de compra");
    purchases::esvazia_itens(c, usuario);
}

// ------------------------------------------------------------ accounts

qint64 chave(const std::optional<qint64>& k, const char* o_que) {
    // Unwraps a key that was looked up. The test comes before the read, so a name that is not
    // registered ends with the message and not with the reading of an empty optional.
    exige(k.has_value(), o_que);
    return *k;
}

// One bill, used for both directions. It names company, category, document and cash account by
// text, and grava_contas turns each into the key of a row written by the earlier steps.
struct ContaDemo {
    const char* companhia;
    const char* categoria;
    const char* subcategoria;
    const char* documento;
    const char* caixa;
    const char* ndoc;
    double valor;
    int dias;   // due in so many days from today
};

// Adds the bills and counts them straight into the caller's summary, 3 to receive and 2 to pay
// with the present lists. The counters are increased and not set, so r has to start from zero.
void grava_contas(db::Connection& c, const QDate& hoje, const finance::CarimboConta& carimbo, ResumoDemo& r) {
    const ContaDemo receber[] = {
        {"MERCADO", "Vendas", "Pedidos", "Boleto", kCaixaBanco, "DEMO-101", 850, 10},
        {"ESCRITORIO", "Vendas", "Pedidos", "Boleto", kCaixaBanco, "DEMO-102", 1200, 30},
        {"ANA", "Serviços", "Montagem", "Cheque", kCaixaLoja, "DEMO-103", 320, 15},
    };
    const ContaDemo pagar[] = {
        {"ENERGIA", "Despesas", "Energia", "Boleto", kCaixaBanco, "CONTA-0425", 412.37, 5},
        {"MOVEIS", "Compras", "Mercadorias", "Boleto", kCaixaBanco, "NF-88120", 2350, 20},
    };
    // The shop is the origin of every bill, so its key is looked up once, outside the lambda that
    // fills each one.
    const qint64 origem = chave(registers::companhia_com_codigo(c, u8(kOrigem)), "a origem");
    // What a bill to receive and a bill to pay have alike.
    const auto preenche = [&](auto& d, const ContaDemo& k) {
        // The lambda takes its target as auto, so it serves both record types as long as they give
        // these members the same names. The due date counts from today: the energy bill with 5
        // days falls due five days after hoje.
        d.vencimento = hoje.addDays(k.dias);
        d.emissao = hoje;
        d.cod_comp = chave(registers::companhia_com_codigo(c, u8(k.companhia)), "uma conta");
        d.cod_origem = origem;
        d.cod_categ = chave(finance::cod_categoria(c, u8(k.categoria), u8(k.subcategoria)), "uma conta");
        d.documento = chave(finance::cod_documento(c, u8(k.documento)), "uma conta");
        d.cod_caixa = chave(finance::cod_caixa(c, u8(k.caixa)), "uma conta");
        d.ndoc = u8(k.ndoc);
    };
    for (const ContaDemo& k : receber) {
        finance::DadosReceber d;
        preenche(d, k);
        d.vendedor_venda = u8(kVendedor);
        // The value and the original value start equal, as each bill is entered here for its full
        // amount.
        d.valor = d.valor_original = k.valor;
        // The cheque mark follows from the document's name, so only ANA's bill is marked and
        // receives a cheque number.
        d.cheque = qstrcmp(k.documento, "Cheque") == 0;
        if (d.cheque) d.num_cheque = u8("000123");
        finance::inclui_receber(c, d, carimbo);
        ++r.receber;
    }
    for (const ContaDemo& k : pagar) {
        finance::DadosPagar d;
        preenche(d, k);
        d.valor = k.valor;
        finance::inclui_pagar(c, d, carimbo);
        ++r.pagar;
    }
}

} // namespace empresa_demo_detalhe

using namespace empresa_demo_detalhe;

// Returns the counts of what was written. The caller gives today's date and the time, and every
// stamp and document date is derived from them, so no step reads the clock itself.
ResumoDemo instala_demo(db::Connection& c, const QString& pasta, const QDate& hoje, const QTime& hora) {
    ResumoDemo r;
    const finance::CarimboConta carimbo{QString::fromLatin1(core::kSupervisor), hoje, hora};
    {
        db::Transaction t(c, demo::chave_demo);
        // Either table having a row is enough to refuse the folder. The check stands before the
        // first write, and inside the transaction, so the throw leaves the block with nothing
        // written by this function.
        if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM companhia")).toLongLong() > 0 ||
            c.scalar(QStringLiteral("SELECT COUNT(*) FROM PRODUTOS")).toLongLong() > 0)
            throw std::invalid_argument(
                "a pasta de dados já tem companhias ou produtos: a empresa de demonstração só entra numa pasta nova");
        // The settings go first because the numbers of the orders and the quotation are drawn from
        // their counters. Cash accounts and categories come before the accounts that name them,
        // and companies before the products that name a supplier.
        grava_preferencias(c);
        grava_financeiro(c, carimbo);
        grava_tabelas_fiscais(c);
        r.companhias = grava_companhias(c, hoje, hora);
        const ContagemProdutos p = grava_produtos(c, hoje, hora);
        r.produtos = p.produtos;
        r.servicos = p.servicos;
        // Needs the products, whose stock was written less this delivery, and the supplier's
        // company. It runs before the orders, which therefore find the full stock figures.
        grava_entrada_estoque(c, hoje, hora);

        // The orders are entered with dates of two days ago, yesterday and today and with
        // deliveries ahead, while their stamp is today's in all three. ANA's order has no remark.
        grava_pedido_venda(c, u8("MERCADO"), hoje.addDays(-2), hoje.addDays(5), u8("Entregar pela manhã"),
                           {{"PAP01", 10}, {"CAN01", 5}, {"GRA01", 2}}, hoje, hora);
        grava_pedido_venda(c, u8("ESCRITORIO"), hoje.addDays(-1), hoje.addDays(10), u8("Montagem no local"),
                           {{"CAD01", 4}, {"MES01", 2}, {"ARM01", 1}}, hoje, hora);
        grava_pedido_venda(c, u8("ANA"), hoje, hoje.addDays(3), QString(), {{"MOU01", 1}, {"TEC01", 1}}, hoje, hora);
        // This count and those of the quotation and the purchase order are typed by hand, so a
        // call added or removed above has to be followed here. The other counts come from the
        // functions themselves.
        r.pedidos_venda = 3;
        grava_orcamento(c, hoje, hora);
        r.orcamentos = 1;
        grava_pedido_compra(c, hoje, hora);
        r.pedidos_compra = 1;
        grava_contas(c, hoje, carimbo, r);
        t.commit();
    }
    // Works on the postal-code databases by folder and not through the connection c, so it is no
    // part of the transaction. An exception from here on no longer undoes the company, which is
    // already committed.
    grava_ceps(pasta);
    // The NF-e files' default folder, which the program does not create.
    QDir(pasta).mkpath(QString::fromLatin1(settings::kPastaNfePadrao));
    return r;
}

} // namespace orv::demo
