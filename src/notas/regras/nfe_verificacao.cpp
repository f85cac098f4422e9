/*
 * Judges an invoice's data against the chosen layout and answers with the message of the first
 * problem, or nullopt when there is none. verifica_dados_nfe goes through the issuer, the
 * recipient, the carrier if there is one, the number of items and then the items in order, so the
 * order of the tests decides which message the user sees. The helpers keep no state and look at
 * fields as already prepared for the file, blanks and rounding included. verificar_consistencia
 * stands apart: it tests one work table row directly for missing columns.
 */
#include "notas/regras/nfe_verificacao.h"

#include <algorithm>
#include <cmath>
#include "core/regras/documentos.h"
#include "notas/regras/nfe_campos.h"
#include "notas/regras/nfe_linha.h"

namespace orv::notas::nfe {

namespace {

// A field the file leaves blank.
bool nfed_vazio(const QString& campo) { return campo.trimmed().isEmpty(); }

// A document without its separators: `n` digits and nothing else.
bool nfed_documento_valido(const QString& documento, qsizetype n) {
    // The exact length also refuses an empty document; callers pass 14 for a CNPJ and 11 for a
    // CPF.
    return documento.size() == n && core::so_digitos(documento);
}

// A CNPJ of the new alphanumeric form (14 characters, letters among them,
// the last two digits): a valid number the layout's CNPJ field, digits only,
// cannot carry.
bool nfed_cnpj_com_letras(const QString& documento) {
    // Fourteen plain digits are an ordinary CNPJ, so they are answered false here too.
    if (documento.size() != 14 || core::so_digitos(documento)) return false;
    for (qsizetype i = 0; i < documento.size(); ++i) {
        const QChar c = documento.at(i);
        // Positions 0 to 11 take a digit or a letter of either case, 12 and 13 a digit alone:
        // "AB12CD34EF5678" passes, "AB12CD34EF567X" does not.
        const bool aceito = i < 12 ? (c.isDigit() || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
                                      (c >= QLatin1Char('a') && c <= QLatin1Char('z')))
                                   : c.isDigit();
        if (!aceito) return false;
    }
    return true;
}

// The refusal of a CNPJ that is not 14 digits, `de` naming its party ("do
// emitente", "da transportadora TR"); `depois` follows the sentence.
QString nfed_recusa_cnpj(const QString& documento, const QString& de, const LeiauteNfe& leiaute,
                         const QString& depois = {}) {
    // The case with letters comes first because telling the user to supply 14 digits would not
    // explain why this number is refused. `depois` belongs to the other sentence alone and brings
    // its own punctuation; when it is empty a full stop closes the sentence.
    if (nfed_cnpj_com_letras(documento))
        return QStringLiteral("O CNPJ %1 tem letras (%2): o arquivo da NF-e do leiaute %3 só leva CNPJ de 14 "
                              "dígitos e não pode levar um CNPJ com letras.")
            .arg(de, documento, leiaute.versao == VersaoNfe::V200 ? QStringLiteral("2.00") : QStringLiteral("1.10"));
    return QStringLiteral("O CNPJ %1 deve ter 14 dígitos%2").arg(de, depois.isEmpty() ? QStringLiteral(".") : depois);
}

// Whose a party is in a message: "CLI (Comércio Ação Ltda)", the code or
// the name alone when the other is missing.
QString nfed_quem(const ParteNfe& p) {
    const QString codigo = p.codigo.trimmed();
    // nome_cadastro is preferred and nome stands in when it is blank. With no code either, the
    // result is empty, which the recipient check relies on to name the role alone.
    const QString nome = (p.nome_cadastro.trimmed().isEmpty() ? p.nome : p.nome_cadastro).trimmed();
    if (codigo.isEmpty()) return nome;
    if (nome.isEmpty()) return codigo;
    // Both values go into one arg call, which fills the places in a single pass, so a "%2" typed
    // inside a code is not taken for a place to fill.
    return QStringLiteral("%1 (%2)").arg(codigo, nome);
}

// A number as written ("12.50") as the user reads it ("12,50").
QString nfed_legivel(const QString& numero) { return QString(numero).replace(QLatin1Char('.'), QLatin1Char(',')); }

std::optional<QString> nfed_verifica_emitente(const ParteNfe& e, const LeiauteNfe& leiaute) {
    // The article that opens `campo` also picks the ending: "A cidade" gives "informada", "O
    // bairro" gives "informado". A new text must therefore start with its article.
    const auto falta = [](const char* campo) {
        return QString::fromUtf8(campo) + QStringLiteral(" do emitente deve ser informad") +
               (campo[0] == 'A' ? QStringLiteral("a") : QStringLiteral("o")) + QStringLiteral(" em preferências.");
    };
    // emitente_nfe writes an empty field as one blank, so these tests must trim before they ask
    // whether anything is there.
    if (nfed_vazio(e.nome)) return falta("A razão social");
    if (nfed_vazio(e.ie)) return falta("A inscrição estadual");
    // The document arrives uncut. A 15-digit one is refused here, whereas registros_emitente would
    // cut it to 14 and write another number.
    if (!nfed_documento_valido(e.documento, 14))
        return nfed_recusa_cnpj(e.documento, QStringLiteral("do emitente"), leiaute,
                                QStringLiteral(": verifique em preferências."));
    if (nfed_vazio(e.logradouro)) return falta("O endereço");
    if (nfed_vazio(e.numero)) return falta("O número do endereço");
    if (nfed_vazio(e.bairro)) return falta("O bairro");
    // All the digits are counted, because the C05 record keeps the last seven and would hide an
    // eighth. The state is trimmed and put in capitals as that record does, so " sp " passes.
    if (digitos(e.codigo_municipio).size() != 7 || !uf_valida(e.uf.trimmed().toUpper()))
        return QStringLiteral("O município (código de 7 dígitos) e a UF do emitente devem ser informados em "
                              "preferências.");
    if (nfed_vazio(e.municipio)) return falta("A cidade");
    // cep answers empty unless there are exactly eight digits, so a short postal code gets the
    // same message as a missing one; layouts other than 2.00 skip this test.
    if (leiaute.versao == VersaoNfe::V200 && cep(e.cep).isEmpty()) return falta("O CEP (8 dígitos)");
    return std::nullopt;
}

std::optional<QString> nfed_verifica_destinatario(const ParteNfe& d, const LeiauteNfe& leiaute) {
    const QString papel = leiaute.destinatario.isEmpty() ? QStringLiteral("destinatário") : leiaute.destinatario;
    // "destinatário CLI (Cliente Ltda)", the role alone for a party without code or name.
    const QString dono = nfed_quem(d).isEmpty() ? papel : papel + QLatin1Char(' ') + nfed_quem(d);
    const auto falta = [&](const char* campo) {
        return QStringLiteral("%1 do %2 deve ser informad%3.")
            .arg(QString::fromUtf8(campo), dono, campo[0] == 'A' ? QStringLiteral("a") : QStringLiteral("o"));
    };
    if (nfed_vazio(d.nome)) return falta("O nome");
    // The declared type chooses the test: an 11-digit number marked as Cnpj is refused even if it
    // would do as a CPF.
    if (d.tipo_documento == DocumentoNfe::Cnpj && !nfed_documento_valido(d.documento, 14))
        return nfed_recusa_cnpj(d.documento, QStringLiteral("do ") + dono, leiaute);
    if (d.tipo_documento == DocumentoNfe::Cpf && !nfed_documento_valido(d.documento, 11))
        return QStringLiteral("O CPF do %1 deve ter 11 dígitos.").arg(dono);
    if (nfed_vazio(d.logradouro)) return falta("O endereço");
    if (nfed_vazio(d.numero)) return falta("O número do endereço");
    // Street and number are required in either case; a layout without endereco_destinatario stops
    // here, with district, municipality, state and city unjudged.
    if (!leiaute.endereco_destinatario) return std::nullopt;
    if (nfed_vazio(d.bairro)) return falta("O bairro");
    const QString uf = d.uf.trimmed().toUpper();
    // Unlike the issuer, the recipient may have the state "EX" (abroad), but the seven-digit
    // municipality code is still required with it.
    if (digitos(d.codigo_municipio).size() != 7 || !(uf_valida(uf) || uf == QLatin1String("EX")))
        return QStringLiteral("O município (código de 7 dígitos) e a UF do %1 devem ser informados.").arg(dono);
    if (nfed_vazio(d.municipio)) return falta("A cidade");
    return std::nullopt;
}

// Only the carrier's document is judged. A blank CNPJ is accepted, while a blank CPF fails the
// length test.
std::optional<QString> nfed_verifica_transportadora(const ParteNfe& t, const LeiauteNfe& leiaute) {
    if (t.tipo_documento == DocumentoNfe::Cpf && !nfed_documento_valido(t.documento, 11))
        return QStringLiteral("O CPF da transportadora %1 deve ter 11 dígitos.").arg(nfed_quem(t));
    if (t.tipo_documento == DocumentoNfe::Cnpj && !nfed_vazio(t.documento) && !nfed_documento_valido(t.documento, 14))
        return nfed_recusa_cnpj(t.documento, QStringLiteral("da transportadora ") + nfed_quem(t), leiaute);
    return std::nullopt;
}

// "40, 41 ou 50".
QString nfed_lista(const QStringList& itens) {
    const qsizetype n = itens.size();
    QString r = itens.value(0);
    // The last item is joined by " ou " and those before it by a comma: with three items, k = 1
    // adds ", 41" and k = 2 adds " ou 50". A single item stands alone and an empty list gives an
    // empty text.
    for (qsizetype k = 1; k < n; ++k) r += (k + 1 < n ? QStringLiteral(", ") : QStringLiteral(" ou ")) + itens[k];
    return r;
}

std::optional<QString> nfed_verifica_item(const ItemNfe& i, qsizetype linha, const LeiauteNfe& leiaute) {
    QString item = QStringLiteral("item %1").arg(linha);
    if (!i.codigo.trimmed().isEmpty())
        item += QStringLiteral(" (%1 %2)").arg(i.servico ? QStringLiteral("serviço") : QStringLiteral("produto"),
                                               i.codigo.trimmed());
    if (nfed_vazio(i.descricao)) return QStringLiteral("A descrição do %1 deve ser informada.").arg(item);
    // A longer code cut to eight would be another classification.
    if (limpa_ncm(i.ncm_cadastro).size() > 8)
        return QStringLiteral("A classificação fiscal (NCM) do %1 deve ter 8 dígitos: %2 tem mais de 8.")
            .arg(item, i.ncm_cadastro.trimmed());
    // A service, or a product in another layout, may go without the classification; the limit of
    // eight above holds for them as well.
    if (leiaute.versao == VersaoNfe::V200 && !i.servico && i.ncm.size() != 8)
        return QStringLiteral("A classificação fiscal (NCM) de 8 dígitos do %1 deve ser informada.").arg(item);
    if (!cfop_valido(i.cfop.trimmed()))
        return QStringLiteral("O CFOP do %1 deve ter 4 dígitos: verifique a natureza da operação.").arg(item);
    // An empty registros_icms turns this test off. Tags match in any case, and the refusal lists
    // each accepted tag with its codes.
    if (!i.registros_icms.isEmpty() &&
        std::none_of(i.registros_icms.begin(), i.registros_icms.end(), [&i](const RegistroIcmsNfe& r) {
            return r.tag.toUpper() == i.registro_icms.toUpper();
        })) {
        QStringList aceitos;
        for (const RegistroIcmsNfe& r : i.registros_icms)
            aceitos << QStringLiteral("%1 (%2)").arg(r.tag, r.codigos);
        return QStringLiteral("O registro do ICMS \"%1\" do %2 não é gerado na nota: use %3.")
            .arg(i.registro_icms, item, nfed_lista(aceitos));
    }
    // An empty list accepts any code; otherwise the match is exact. csosn changes the wording of
    // the message, not the test.
    if (!i.csts_aceitos.isEmpty() && !i.csts_aceitos.contains(i.cst_icms)) {
        const QString aceitos = nfed_lista(i.csts_aceitos);
        return QStringLiteral("A situação tributária %1 %2 do %3 não é aceita na nota: use %4.")
            .arg(i.csosn ? QStringLiteral("do Simples Nacional (CSOSN)") : QStringLiteral("do ICMS (CST)"),
                 i.cst_icms, item, aceitos);
    }
    if (i.servico && nfed_vazio(i.lista_servico))
        return QStringLiteral("O item da lista de serviços do %1 deve ser informado.").arg(item);
    // The amounts are read back from their written texts, so the tests see the same rounding as
    // the file. With 3 x 3.33 = 9.99, a value of 10.00 is one cent off and passes, while 10.01 is
    // refused; the 1e-9 below absorbs binary error in that comparison. The discount takes no part
    // in the product.
    const double q = valor_escrito(i.quantidade), u = valor_escrito(i.unitario), v = valor_escrito(i.valor);
    if (q < 0 || u < 0 || v < 0)
        return QStringLiteral("A quantidade, o preço e o valor do %1 não podem ser negativos.").arg(item);
    // An empty text means the item has no discount to judge.
    if (!i.desconto.isEmpty() && valor_escrito(i.desconto) < 0)
        return QStringLiteral("O desconto do %1 não pode ser negativo: %2.").arg(item, nfed_legivel(i.desconto));
    // Quantity and value both zero pass; a zero quantity with a value gets this message ahead of
    // the product test, which would explain the cause less well.
    if (q == 0 && v != 0)
        return QStringLiteral("A quantidade do %1 deve ser maior que zero: o item tem o valor %2.")
            .arg(item, nfed_legivel(i.valor));
    // The layout takes a value one cent off the product of the two.
    if (std::abs(q * u - v) > 0.01 + 1e-9)
        return QStringLiteral("O valor %1 do %2 deve ser a quantidade (%3) vezes o preço unitário (%4).")
            .arg(nfed_legivel(i.valor), item, nfed_legivel(i.quantidade), nfed_legivel(i.unitario));
    return std::nullopt;
}

}  // namespace

std::optional<QString> verifica_dados_nfe(const DadosNfe& d, const LeiauteNfe& leiaute) {
    // An optional that holds a text is a refusal, so the first one found ends the whole check.
    if (auto m = nfed_verifica_emitente(d.emitente, leiaute)) return m;
    if (auto m = nfed_verifica_destinatario(d.destinatario, leiaute)) return m;
    if (d.transportadora)
        if (auto m = nfed_verifica_transportadora(*d.transportadora, leiaute)) return m;
    // The count is tested before any item, so an oversized invoice is reported as such and not by
    // a fault in one of its lines.
    if (d.itens.size() > kMaximoItensNfe)
        return QStringLiteral("A nota tem %1 itens: uma NF-e leva no máximo %2. Divida o pedido em mais notas.")
            .arg(d.itens.size())
            .arg(kMaximoItensNfe);
    // Items are numbered from 1 in the messages, hence n + 1.
    for (qsizetype n = 0; n < d.itens.size(); ++n)
        if (auto m = nfed_verifica_item(d.itens[n], n + 1, leiaute)) return m;
    return std::nullopt;
}

std::optional<QString> verificar_consistencia(const LinhaNfe& l) {
    using C = ColunaNfe;
    const QString emitente = QStringLiteral("Os dados do emitente deve ser informado em preferências.");
    struct Teste {
        C coluna;
        bool aparado;   // blanks count as empty
        QString mensagem;
    };
    // The rows are tested from top to bottom and the first failure is answered, so their order is
    // the order in which the user meets the messages. The issuer's columns share one text.
    const Teste testes[] = {
        {C::CODIGO_UF, false, QStringLiteral("O código UF deve ser informado.")},
        {C::NATUREZA, false, QStringLiteral("A Natureza deve ser informada.")},
        {C::DATAEMISSAO, false, QStringLiteral("A data da emissão deve ser informada.")},
        {C::CNPJ_EMITENTE, true, emitente},
        {C::LOGRADOURO_EMITENTE, true, emitente},
        {C::NUMERO_EMITENTE, true, emitente},
        {C::BAIRRO_EMITENTE, true, emitente},
        {C::MINICIPO_GERADOR_IBGE, true, emitente},
        {C::UF_EMITENTE, true, emitente},
        {C::RAZAO_EMITENTE, true, emitente},
        {C::IE_EMITENTE, true, emitente},
        {C::ENDERECO, false, QStringLiteral("O endereço deve ser informado.")},
        {C::NUMERO_ENDERECO, false, QStringLiteral("O número deve ser informado.")},
        {C::CODIGO_MUNICIPIO_DESTINATARIO, false, QStringLiteral("O código do município deve ser informado.")},
        {C::ESTADO, false, QStringLiteral("O estado deve ser informado.")},
    };
    for (const Teste& t : testes) {
        // The date of issue must be a date.
        if (t.coluna == C::DATAEMISSAO) {
            // data gives an invalid date for a Null and for a text that does not read as a date,
            // so both are refused; a plain test for emptiness would let the second through.
            if (!l.data(t.coluna).isValid()) return t.mensagem;
            continue;
        }
        // texto gives a Null as empty, so a column the table lacks fails like an unfilled one. A
        // value made only of "|" is emptied by limpa_campo and fails too.
        const QString v = l.texto(t.coluna);
        if ((t.aparado ? v.trimmed() : v).isEmpty()) return t.mensagem;
    }
    return std::nullopt;
}

}  // namespace orv::notas::nfe
