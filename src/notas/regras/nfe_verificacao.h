#pragma once
// The NF-e data check, one for the sale's and the purchase's text files:
// what the issuing program or the tax office would refuse in the file -- a
// mandatory field left empty (names, address, district, city, postal code,
// item description, NCM), a document or code that is none, an item whose
// quantity times unit price is not its value, more items than an NF-e
// holds -- told in one message that names whose the data is (the issuer's,
// the customer's or supplier's code and name, the item's line and code),
// before anything is written. Pure function, Qt Core only.
#include <QList>
#include <QString>
#include <optional>

namespace orv::notas::nfe {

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

// One item of the file: its texts and numbers as the file writes them.
struct ItemNfe {
    QString codigo;                 // the product's or service's code as registered
    bool servico = false;
    QString descricao, cfop;
    QString ncm;                    // eight digits, or empty
    QString lista_servico;          // a service's item of the services list, or empty
    QString quantidade, unitario, valor;   // qCom, vUnCom, vProd as written
};

// What the layout of the file asks beyond the fields every NF-e has.
struct LeiauteNfe {
    bool cep_emitente = false;      // the issuer's postal code is mandatory
    bool ncm = false;               // a product's NCM is mandatory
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

}  // namespace orv::notas::nfe
