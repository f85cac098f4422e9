#pragma once
// The NF-e data check, one for the sale's and the purchase's text files:
// what the issuing program or the tax office would refuse in the file -- a
// mandatory field left empty (names, address, district, city, postal code,
// item description, NCM), a document or code that is none, an NCM longer
// than the field, an ICMS record the file does not write or a situation the
// item's record cannot carry, an item's negative discount, an item
// whose quantity times unit price is not its value, more items than an NF-e
// holds -- told in one message that names whose the data is (the issuer's,
// the customer's or supplier's code and name, the item's line and code),
// before anything is written. Beside it the mandatory-data check of the
// work table's first item row, which both files run first. Pure functions,
// Qt Core only.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace orv::notas::nfe {

struct LinhaNfe;

// The most items one NF-e holds.
inline constexpr qsizetype kMaximoItensNfe = 990;

// The document the file writes for a party.
enum class DocumentoNfe { Nenhum, Cnpj, Cpf };

// A party of the file (issuer, recipient, carrier), each text as the file
// writes it: cleaned and cut; a field the file leaves blank is empty or a
// blank. The document without the separators the file drops, and the
// municipality code and state as typed, none of them cut.
struct ParteNfe {
    QString codigo;                 // the register's code (customer, supplier, carrier)
    QString nome;                   // the name the file writes
    QString nome_cadastro;          // the name as registered, for the messages ("" for `nome`)
    QString ie;                     // the state registration as the file writes it (issuer)
    DocumentoNfe tipo_documento = DocumentoNfe::Nenhum;
    QString documento;              // CNPJ or CPF, separators dropped, not cut
    QString logradouro, numero, bairro, codigo_municipio, municipio, uf, cep;
};

// An ICMS situation record a file writes: its tag as written ("N02",
// "N10c") and the situation codes it carries, as a message names them
// ("CST 00", "CSOSN 102, 103, 300 ou 400").
struct RegistroIcmsNfe {
    QString tag;
    QString codigos;
};

// One item of the file: its texts and numbers as the file writes them.
struct ItemNfe {
    QString codigo;                 // the product's or service's code as registered
    bool servico = false;
    QString descricao, cfop;
    QString ncm;                    // eight digits, or empty
    // The NCM as the line holds it where the file writes the NCM from it
    // (empty where it writes none): one longer than eight once cleaned
    // (limpa_ncm) is refused, the file would carry another classification.
    QString ncm_cadastro;
    QString lista_servico;          // a service's item of the services list, or empty
    QString quantidade, unitario, valor;   // qCom, vUnCom, vProd as written
    QString desconto;               // vDesc as written, empty for none: below zero is refused
    // The ICMS record the item asks for (its tag as the work table holds
    // it, the record written for an empty one in its place) and the records
    // the file writes: a tag none of them has, letter case aside, is
    // refused, never written as another record (none listed: not checked).
    QString registro_icms;
    QList<RegistroIcmsNfe> registros_icms;
    // The ICMS situation code (CST) the item's ICMS record carries and the
    // codes that record takes (none listed: it takes its own).
    QString cst_icms;
    QStringList csts_aceitos;
    bool csosn = false;             // the code is a Simples Nacional one (CSOSN)
};

// The text layout of the file: 2.00 (the sale's) or 1.04 (the purchase's).
enum class VersaoNfe { V104, V200 };

// What the layout of the file asks beyond the fields every NF-e has.
struct LeiauteNfe {
    // 2.00 makes the issuer's postal code and a product's NCM mandatory.
    VersaoNfe versao = VersaoNfe::V200;
    // The recipient's district, municipality and state come from the data
    // (a file that writes fixed values there asks only its street and number).
    bool endereco_destinatario = true;
    QString destinatario;           // how a message calls the recipient ("destinatário", "fornecedor")
};

struct DadosNfe {
    ParteNfe emitente, destinatario;
    std::optional<ParteNfe> transportadora;
    QList<ItemNfe> itens;
};

// The message of the first fault, in the order issuer, recipient, carrier,
// item count, items (each item's fields in the file's order); nullopt when
// the data makes a file the layout takes. A quantity times unit price may
// differ from the value by one cent (the layout's rounding).
std::optional<QString> verifica_dados_nfe(const DadosNfe& d, const LeiauteNfe& leiaute);

// The mandatory data of the invoice on the first item row, one test after
// the other: the state code, the nature and the date of issue; the
// issuer's CNPJ, street, number, district, municipality code, state, name
// and state registration (blanks count as empty); the recipient's street,
// number, municipality code and state (only an empty text fails). Each
// column as the file carries it (LinhaNfe::texto), a Null one empty. The
// message of the first test that fails; nullopt when all pass.
std::optional<QString> verificar_consistencia(const LinhaNfe& primeira);

}  // namespace orv::notas::nfe
