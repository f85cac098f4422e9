/*
 * Turns numeric codes and message events of the zip and unzip controls into display text. Constant
 * tables pair a number with a UTF-16 literal, and one linear search, procura, serves the four
 * plain lookups as well as the error cases of the two translators. A translator first asks comum
 * for the answers both controls share and goes on to its own switch only when there is none.
 * Besides the returned text, a call can change the caller's text (zip), the caller's reply (unzip)
 * and the overwrite answer remembered behind perguntaSobrescrever.
 */
#include "mensagens.h"
#include "modulo.h"

#include <algorithm>
#include <iterator>
#include <optional>

namespace kastrel {
namespace {

// One row of a table. The text points at a string literal, which lives as long as the program, so
// a row owns nothing. An id has a meaning only within its own table: 102 is an abandoned process
// in kTextoZip but an invalid ZIP file in kTextoUnzip.
struct Entry {
    int id;
    // Must end in a NUL, since procura hands it to QString::fromUtf16 without a length.
    const char16_t* text;
};

// Tables, by ascending id.
const Entry kTextoZip[] = {
    {101, u"Arquivo ZIP vazio, impossível fazê-lo mais velho que a última entrada"},
    {102, u"Abandonando processo"},
    {103, u"Estava processando argumentos"},
    {104, u"Alerta da Cópia de Segurança"},
    {105, u"Advertência da Cópia de Segurança"},
    {106, u"Solicitação da Cópia de Segurança"},
    {107, u"Erro na Cópia de Segurança"},
    {108, u"\\\\DYNAZIP.LOG"},
    {132, u"Nome não encontrado"},
    {331, u"Nome não encontrado"},
    {135, u"Não encontrado ou está vazio"},
    {136, u"Não foi possível abrí-lo para leitura, será somente copiado: "},
    {137, u"Não foi possível abrí-lo para leitura: "},
    {138, u"Arquivo ZIP vazio"},
    {139, u"Novo arquivo ZIP deixado como: "},
    {140, u"Estava criando lista de padrões"},
    {142, u"Criptografia não suportada"},
    {143, u"Estava obtendo senha para criptografia"},
    {145, u"Nada a selecionar"},
    {146, u"Caminho inválido"},
    {148, u"Data inválida"},
    {149, u"Não é permitido nomes repetidos no arquivo ZIP"},
    {150, u"Estava processando lista de arquivos"},
    {151, u"Ausência de lista de sufixos"},
    {152, u"Opção(ões) inválida(s) usada(s) com ZIP_DELETE"},
    {154, u"Alocando nome de arquivo temporário"},
    {155, u"Adicionando arquivos ao arquivo ZIP"},
    {156, u"Estava sobrepondo o arquivo ZIP original"},
    {157, u"Esta opção não existe: "},
    {158, u"Estava prestes a comprimir"},
    {159, u"Estava copiando"},
    {160, u"Resposta do ZIP: "},
    {192, u"--- Comando ZIP, valores progredindo---\\r\\n"},
    {193, u"Function:  %d \\r\\n"},
    {194, u"lpszZIPFile: %#08lx \\r\\n"},
    {195, u"lpszItemList: %#08lx \\r\\n"},
    {196, u"lpMajorStatus: %#08lx \\r\\n"},
    {197, u"lpMajorUserData: %#08lx \\r\\n"},
    {198, u"lpMinorStatus: %#08lx \\r\\n"},
    {199, u"lpMinorUserData: %#08lx \\r\\n"},
    {200, u"dosifyFlag: %d \\r\\n"},
    {201, u"recurseFlag: %d \\r\\n"},
    {202, u"compFactor: %d \\r\\n"},
    {203, u"quietFlag: %d \\r\\n"},
    {204, u"pathForTempFlag: %d \\r\\n"},
    {205, u"lpszTempPath: %#08lx \\r\\n"},
    {206, u"fixFlag: %d \\r\\n"},
    {207, u"fixHarderFlag: %d \\r\\n"},
    {208, u"includeVolumeFlag: %d \\r\\n"},
    {209, u"deleteOriginalFlag: %d \\r\\n"},
    {210, u"growExistingFlag: %d \\r\\n"},
    {211, u"noDirectoryNamesFlag: %d \\r\\n"},
    {212, u"convertLFtoCRLFFlag: %d \\r\\n"},
    {213, u"addCommentFlag: %d \\r\\n"},
    {214, u"lpszComment: %#08lx \\r\\n"},
    {215, u"afterDateFlag: %d \\r\\n"},
    {216, u"lpszDate: %#08lx \\r\\n"},
    {217, u"oldAsLatestFlag: %d \\r\\n"},
    {218, u"includeOnlyFollowingFlag: %d \\r\\n"},
    {219, u"lpszIncludeFollowing: %#08lx \\r\\n"},
    {220, u"excludeFollowingFlag: %d \\r\\n"},
    {221, u"lpszExludeFollowing: %#08lx \\r\\n"},
    {222, u"noDirectoryEntriesFlag: %d \\r\\n"},
    {223, u"includeSysHiddenFlag: %d \\r\\n"},
    {224, u"dontCompressTheseSuffixesFlag: %d \\r\\n"},
    {225, u"lpszStoreSuffixes: %#08lx \\r\\n"},
    {226, u"encryptFlag: %d \\r\\n"},
    {227, u"lpszEncryptCode: %#08lx \\r\\n"},
    {228, u"lpMessageDisplay: %#08lx \\r\\n"},
    {229, u"lpMessageDisplayData: %#08lx \\r\\n"},
    {230, u"wMultiVolControl: %#04x \\r\\n"},
    {231, u"wZipSubOptions: %#04x \\r\\n"},
    {232, u"lResv1: %#08lx \\r\\n"},
    {233, u"lResv2: %#08lx \\r\\n"},
    {234, u"lpszExtProgTitle: %#08lx \\r\\n"},
    {235, u"lpRenameProc: %#08lx \\r\\n"},
    {236, u"lpRenameUserData: %#08lx \\r\\n"},
    {237, u"lpMemBlock: %#08lx \\r\\n"},
    {238, u"lMemBlockSize: %ld \\r\\n"},
    {256, u""},
    {257, u"Ocupado, re-entrada não é possível"},
    {258, u"Fim de arquivo ZIP inválido"},
    {259, u"Estrutura de Arquivo ZIP inválida"},
    {260, u"Falta de memória"},
    {261, u"Erro de lógica interna"},
    {262, u"Entrada grande demais para ser repartido"},
    {263, u"Formato de comentário inválido"},
    {264, u"Arquivo ZIP inválido ou memória insuficiente"},
    {265, u"Operação interrompida pelo aplicativo"},
    {266, u"Falha do arquivo temporário"},
    {267, u"Falha de leitura do arquivo de entrada"},
    {268, u"Nada a ser feito"},
    {269, u"Arquivo ZIP inexistente ou vazio."},
    {270, u"Falha de escrita no arquivo de saída, possivelmente disco cheio"},
    {271, u"Não foi possível criar arquivo de saída"},
    {272, u"Parâmetros de controle inválidos"},
    {273, u"Não foi possível concluir a operação"},
    {274, u"Arquivo não encontrado ou sem permissão de leitura"},
    {275, u"Erro de Mídia Encontrado"},
    {276, u"Parâmetros de controle inválidos para Multi-Volume"},
    {277, u"Uso impróprio do Arquivo ZIP Multi-Volume"},
    {304, u"Especifique uma única ação."},
    {305, u"Nome de Tamanho nulo para a entrada #"},
    {306, u"bad extended local hdr for"},
    {307, u"bad compressed size with extended hdr"},
    {308, u"extended local hdr not found for"},
    {309, u"extraneous central hdr signature"},
    {310, u"local offset in central hdr incorrect for"},
    {311, u"names differ in local and central hdrs for"},
    {312, u"Feito pela versão %d.%d no sistema tipo %d:"},
    {313, u"Necessita Unzip %d. %d em sistemas tipo %d:"},
    {314, u"Flags Locais = 0x%04x, central = 0x%04x:"},
    {315, u"Bits indefinidos utilizados nos flags = 0x%04x:"},
    {316, u"Método de compressão desconhecido %u:"},
    {317, u"Inicia no disco %u: "},
    {318, u"Atributos internos desconhecidos = 0x%04x:"},
    {319, u"Atributos externos desconhecidos = 0x%081x:"},
    {320, u"tem %d de dados extra: "},
    {321, u"local extra (%d bytes) != central extra (%d bytes):"},
    {322, u"Erro no arquivo ZIP... Faltando Assinatura final"},
    {323, u"Informações Múltiplas ignoradas"},
    {324, u"Erro de contagem do dir central"},
    {325, u"Tamanho do dir central está incorreto"},
    {326, u"Início do dir central está incorreto"},
    {327, u"has a preamble of %ld bytes"},
    {328, u"Lixo ao fim do arquivo ZIP ignorado"},
    {329, u"Não é possível remover o diretório pai"},
    {330, u"Nome Vazio criado enquanto os caminhos eram incluídos"},
    {332, u"ct_init: Falta de Memória"},
    {333, u"Bloco se esvaneceu"},
    {334, u"Não é possível traduzir EOL em arquivos binários"},
    {380, u"Alocação da Janela"},
    {390, u"Hash table allocation"},
    {391, u"Item %d de %d"},
    {392, u"Erro inesperado no arquivo ZIP"},
    {393, u"Não é possível reescrever método"},
    {394, u"zip error: STORE not supported for pipes or devices"},
    {395, u"Memória para Arquivo"},
    {400, u"Diagnóstico ZIP: GetVolumeInformation failed\\n"},
    {401, u"Diagnóstico ZIP: GetFileAttributes failed\\n"},
    {402, u"Tamanho Inválido"},
    {512, u"Favor Inserir o Primeiro dos discos do set de Multi-Volume. \\nPressione OK para Prosseguir ou Cancelar para Desistir."},
    {513, u"Favor Inserir disco número %d. \\nPressione OK para Prosseguir ou Cancelar para Desistir."},
    {514, u"Favor Inserir disco número %d de %d. \\nPressione OK para Prosseguir ou Cancelar para Desistir."},
    {515, u"Disco não pode ser Apagado ou Formatado."},
    {516, u"Primeiro disco inválido; tente novamente."},
    {517, u"Favor inserir o Primeiro dos discos do set de multi-volume"},
    {518, u"A Mídia destino é não removível e não pode ser utilizado em processos de multi-volume."},
    {519, u"O mesmo disco não pode ser utilizado como origem e destino ao mesmo tempo"},
    {600, u"Erro ao abrir arquivo ZIP!"},
    {601, u"Erro ao ler o arquivo ZIP!"},
    {602, u"Erro ao gravar o Arquivo ZIP!"},
    {603, u"Formatando Drive %c:..."},
    {604, u"Formatando Cilindro %d: "},
    {605, u"Apagando Drive %c:..."},
    {606, u"Inicializando Mídia..."},
    {700, u"Processando Lista de Ítens... Aguarde um momento."},
};
// The worded numbers from 17 to 65 lie 15 above the matching code of kMsgUnzip, where there is
// one: code 9, file not found, is 24 here, and code 50, disk full, is 65. A single hyphen marks a
// number without wording. It is an ordinary row, so TextoUnzip(21) yields "-" and not an empty
// string, and a test for emptiness does not filter such numbers out. The hyphen rows stand
// together ahead of row 17, so the ids do not ascend throughout.
const Entry kTextoUnzip[] = {
    {2, u"Favor inserir o primeiro disco da Cópia de Segurança.\nPressione OK para prosseguir when ou Cancelar para desistir."},
    {3, u"Favor inserir o disco número %d.\nPressione OK para prosseguir ou Cancelar para desistir."},
    {4, u"Favor inserir o disco número %d de %d.\nPressione OK para prosseguir ou Cancelar para desistir."},
    {5, u"Este Volume não pôde ser apagado e/ou formatado."},
    {6, u"Primeiro disco inválido; Tente novamente."},
    {7, u"Favor inserir o último dos discos da Cópia de Segurança.\nPressione OK para prosseguir ou Cancelar para desistir."},
    {8, u"A Mídia destino é não-removível e não pode ser utilizado para o processo em Multi-Volume."},
    {9, u"O mesmo disco não pode ser utilizado como origem e destino simultaneamente."},
    {10, u"Erro ao abrir arquivo ZIP!"},
    {11, u"Erro ao ler arquivo ZIP!"},
    {12, u"Erro ao gravar arquivo ZIP!"},
    {13, u"Alerta na Restauração"},
    {14, u"Advertência da Restauração"},
    {15, u"-"},
    {16, u"-"},
    {21, u"-"},
    {22, u"-"},
    {23, u"-"},
    {25, u"-"},
    {27, u"-"},
    {28, u"-"},
    {29, u"-"},
    {30, u"-"},
    {31, u"-"},
    {32, u"-"},
    {33, u"-"},
    {34, u"-"},
    {35, u"-"},
    {36, u"-"},
    {37, u"-"},
    {38, u"-"},
    {39, u"-"},
    {42, u"-"},
    {45, u"-"},
    {46, u"-"},
    {47, u"-"},
    {48, u"-"},
    {49, u"-"},
    {50, u"-"},
    {51, u"-"},
    {52, u"-"},
    {53, u"-"},
    {58, u"-"},
    {17, u"Fim de arquivo inválido"},
    {18, u"Estrutura de arquivo ZIP inválido"},
    {19, u"Falta de memória"},
    {20, u"Falta de memória"},
    {24, u"Arquivo não encontrado"},
    {26, u"Não há arquivos a serem testados, extraídos, etc."},
    {40, u"Índice fora dos limites"},
    {41, u"Arquivo Multi-disco não suportado"},
    {43, u"Erro ao criar arquivo de saída"},
    {44, u"Erro ao abrir arquivo"},
    {54, u"Bad CRC - Arquivo inválido"},
    {55, u"Operação cancelada pelo aplicativo"},
    {56, u"Arquivo criptografado ignorado"},
    {57, u"Arquivo ignorado, método de compressão desconhecido"},
    {59, u"Chave de decriptografia inválida ou inexistente"},
    {60, u"Ocupado, re-entrada impossível neste momento"},
    {61, u"Não foi possível extrair um item do ID de Volume"},
    {62, u"Erro de sintaxe de comando"},
    {63, u"Operação cancelada pelo usuário"},
    {64, u"Operação ignorada pelo usuário"},
    {65, u"Disco cheio"},
    {66, u"Erro durante a Restauração"},
    {67, u"Resposta de Restauração"},
    {68, u"%s existe.\nVocê deseja substituí-lo? "},
    {69, u"Solicitação da Restauração"},
    {70, u"%s está criptografado e você não forneceu o código correto. Prosseguir com o próximo item (se existir)? "},
    {71, u"Item %d de %d"},
    {72, u"Extraindo: %s"},
    {73, u"Testando: %s"},
    {74, u"returnCount: %d"},
    {75, u"lpszReturnString:"},
    {76, u"--- UNZIP Command Incoming Values ---\\r\\n"},
    {77, u"Function: %d \\r\\n"},
    {78, u"lpszZIPFile: %#08lx \\r\\n"},
    {79, u"zInfo: %#08lx \\r\\n"},
    {80, u"lpszFilespec: %#08lx \\r\\n"},
    {81, u"index: %d \\r\\n"},
    {82, u"lpszDestination: %#08lx \\r\\n"},
    {83, u"freshenFlag: %d \\r\\n"},
    {84, u"updateFlag: %d \\r\\n"},
    {85, u"overWriteFlag: %d \\r\\n"},
    {86, u"quietFlag: %d \\r\\n"},
    {87, u"testFlag: %d \\r\\n"},
    {88, u"noDirectoryNamesFlag: %d \\r\\n"},
    {89, u"recurseFlag: %d \\r\\n"},
    {90, u"noDirectoryItemsFlag: %d \\r\\n"},
    {91, u"lpMinorStatus: %#08lx \\r\\n"},
    {92, u"lpMinorUserData: %#08lx \\r\\n"},
    {93, u"lpMajorStatus: %#08lx \\r\\n"},
    {94, u"lpMajorUserData: %#08lx \\r\\n"},
    {95, u"returnCount: %d \\r\\n"},
    {96, u"lpszReturnString: %#08lx \\r\\n"},
    {97, u"decryptFlag: %d \\r\\n"},
    {98, u"lpszDecryptCode: %#08lx \\r\\n"},
    {99, u"lpMessageDisplay: %#08lx \\r\\n"},
    {100, u"lpMessageDisplayData: %#08lx \\r\\n"},
    {101, u"\\\\DYNAZIP.LOG"},
    {102, u"Arquivo ZIP indicado inválido"},
    {103, u"Problemas so ler o arquivo ZIP"},
    {104, u"Nome do arquivo ZIP ou Tipo de arquivo não fornecido"},
    {105, u"Nome do arquivo ZIP ou Tipo de arquivo vazio"},
    {106, u"Estrutura de comando UNZIP não fornecido"},
    {107, u"Não foram encontrados mais ítens "},
    {108, u"Problema ao se abrir o arquivo ZIP"},
    {109, u"Requer-se o caminho do destino ao se atualizar ou restaurar"},
    {110, u"Caminho do destino incompleto"},
    {111, u"Caminho do destino deve incluir a letra do drive"},
    {112, u"Erro ao se alocar memória do 'Heap' local"},
    {113, u"Nome do arquivo ZIP não fornecido"},
    {114, u"Problema na estrutura do arquivo ZIP incompreensível"},
    {115, u"O índice especificado fora dos limites"},
    {116, u"Re-entrada não é permitida"},
    {117, u"Tamanho do UNZIPCMDSTRUCT está incorreto."},
    {118, u"Impossível restaurar e atualizar simultaneamente"},
    {119, u"Chave para decriptografia não fornecida, ou muito longa"},
    {120, u"Caminho do destino não fornecido"},
    {121, u"Solicitação de função desconhecida"},
    {122, u"Lista de ítens não fornecida"},
    {123, u"Índice muito alto"},
    {124, u"Problemas ao se extrair o(s) arquivo(s)"},
    {125, u"Não existem ítens do tipo especificado"},
    {126, u"Você está tentando descompactar a partir destethis ZIP file on top of itself which is not permitted. \\nSkipping this item..."},
    {127, u"wUnzipSubOptions: %#04x \\r\\n"},
    {128, u"%s exists and is Read Only do you want to overwrite it?"},
    {129, u"Double Quotes mismatched."},
    {130, u"Index references Long File Name."},
    {131, u"Inconsistent UNZIP_FILETOMEM parameters."},
    {132, u"lResv1: %#08lx \\r\\n"},
    {133, u"lResv2: %#08lx \\r\\n"},
    {134, u"lpszExtProgTitle: %#08lx \\r\\n"},
    {135, u"lpRenameProc: %#08lx \\r\\n"},
    {136, u"lpRenameUserData: %#08lx \\r\\n"},
    {137, u"lpMemBlock: %#08lx \\r\\n"},
    {138, u"lMemBlockSize: %ld \\r\\n"},
    {139, u"lMemBlockSize: %ld \\r\\n"},
    {140, u"lStartingOffset: %ld \\r\\n"},
};
// Codes 1 to 21 without a gap. There is no row for 0, so msg_zip(0) gives an empty string, while
// kErroZip words that code as a success. Adding 256 leads to the Portuguese wording of the same
// condition in kTextoZip: code 4, out of memory, is 260 there.
const Entry kMsgZip[] = {
    {1, u"Busy, can't enter now"},
    {2, u"Unexpected end of zip file"},
    {3, u"Zip file structure invalid"},
    {4, u"Out of memory"},
    {5, u"Internal logic error"},
    {6, u"Entry too big to split"},
    {7, u"Invalid comment format"},
    {8, u"Zip file invalid or insufficient memory"},
    {9, u"Application cancelled operation"},
    {10, u"Temporary file failure"},
    {11, u"Input file read failure"},
    {12, u"Nothing to do!"},
    {13, u"Missing or empty zip file"},
    {14, u"Output file write failure, possible disk full"},
    {15, u"Could not create output file"},
    {16, u"Invalid control parameters"},
    {17, u"Could not complete operation"},
    {18, u"File not found or no read permission"},
    {19, u"Media Error"},
    {20, u"Invalid Multi-Volume control parameters"},
    {21, u"Improper usage of Multi-Volume Zip file"},
};
// The codes have gaps, such as 6 to 8 and 12 to 24, and a number in a gap makes msg_unzip return
// an empty string. Codes 4 and 5 share one wording, so a text cannot be traced back to its code.
// The numbering is not that of kMsgZip: 9 is a missing file here and a cancelled operation there.
const Entry kMsgUnzip[] = {
    {2, u"Unexpected end of zip file"},
    {3, u"Zip file structure invalid"},
    {4, u"Out of memory"},
    {5, u"Out of memory"},
    {9, u"File not found"},
    {11, u"No files to test, UNZIP_EXTRACT, etc."},
    {25, u"Index out of bounds"},
    {28, u"Error creating output file"},
    {29, u"Error opening archive"},
    {39, u"Bad CRC"},
    {40, u"Application cancelled operation"},
    {41, u"File skipped, encrypted"},
    {42, u"File skipped, unknown compression method"},
    {44, u"Bad or missing decrypt code"},
    {45, u"Busy, can't enter now"},
    {46, u"Can't UNZIP_EXTRACT a Volume ID item"},
    {47, u"Command syntax error"},
    {48, u"Operation cancelled"},
    {49, u"Operation skipped"},
    {50, u"Disk full"},
};
// Serves message 11 of the zip translation, where the code arrives in a. Unlike kMsgZip it has a
// row for 0, so a successful result gets a text too.
const Entry kErroZip[] = {
    {0, u"Operação bem sucedida"},
    {1, u"Ocupado, não se pode entrar no momento"},
    {2, u"Fim de arquivo não esperado"},
    {3, u"Estrutura do arquivo ZIP inválida"},
    {4, u"Falta de memória"},
    {5, u"Erro de lógica interna"},
    {6, u"Entrada grande demais para ser repartido"},
    {7, u"Formato de comentário inválido"},
    {8, u"Arquivo ZIP inválido ou falta de memória"},
    {9, u"Operação cancelada pelo aplicativo"},
    {10, u"Falha de arquivo temporário"},
    {11, u"Falha de leitura do arquivo de entrada"},
    {12, u"Nada a ser feito"},
    {13, u"Arquivo ZIP não encontrado ou vazio"},
    {14, u"Falha de gravação de arquivo de saída, possivelmente disco cheio"},
    {15, u"Impossível a criação de arquivo de saída"},
    {16, u"Combinação inválida dos parâmetros de controle"},
    {17, u"Não foi possível completar operação"},
    {18, u"Arquivo não encontrado ou sem permissão para leitura"},
    {19, u"Erro de mídia, mídia não preparada ou erro de hardware"},
    {20, u"Combinação inválida dos parâmetros de controle para multi-volume"},
    {21, u"Uso inadequado do arquivo ZIP multi-volume"},
};
// Holds the codes of kMsgUnzip plus two more: 0 for success and 12 for one volume used as both
// source and destination. Those two are worded only through message 11, as msg_unzip returns an
// empty string for them. A new code has to go into both tables if the English and Portuguese texts
// are to stay in step.
const Entry kErroUnzip[] = {
    {0, u"Operação bem sucedida"},
    {2, u"Fim de arquivo não esperado"},
    {3, u"Estrutura do arquivo ZIP inválido"},
    {4, u"Falta de memória"},
    {5, u"Falta de memória"},
    {9, u"Arquivo não encontrado"},
    {11, u"Não há arquivos para testar, extrair, etc."},
    {12, u"O mesmo volume utilizado como origem e destino durante a extração a partir do arquivo ZIP multi-volume"},
    {25, u"Índice além dos limites"},
    {28, u"Erro ao criar arquivo de saída"},
    {29, u"Erro ao abrir arquivo"},
    {39, u"Bad CRC - arquivo danificado!"},
    {40, u"Operação cancelada pelo aplicativo"},
    {41, u"Arquivo ignorado, já descomprimido"},
    {42, u"Arquivo ignorado, método de compressão desconhecido"},
    {44, u"Código para decripção ruim ou inutilizável"},
    {45, u"Ocupado, não se pode entrar no momento"},
    {46, u"Impossível extrair item do ID de Volume"},
    {47, u"Estrutura de comando inválida"},
    {48, u"Operação cancelada"},
    {49, u"Operação ignorada"},
    {50, u"Disco cheio"},
};

// Taking the table as a reference to an array lets the compiler deduce N, so rows can be added
// without keeping a count; a plain pointer to Entry would not compile. The QString returned holds
// its own copy of the text.
template <size_t N>
QString procura(const Entry (&tabela)[N], int id) {
    // Scans from the front and so does not depend on the order of the rows. A binary search would:
    // in kTextoZip 331 stands between 132 and 135, and in kTextoUnzip 58 comes before 17. Should
    // an id occur twice, the first row wins.
    const auto it = std::find_if(std::begin(tabela), std::end(tabela), [id](const Entry& e) { return e.id == id; });
    // An unknown id leaves the iterator at the end, where there is no row to read, hence the test
    // before the access. The result is then a null QString, for which isEmpty() is true as well.
    return it == std::end(tabela) ? QString() : QString::fromUtf16(it->text);
}

// A number as VB's Str() writes it: a blank before a number that
// is not negative.
QString Str(qint32 n) { return n < 0 ? QString::number(n) : u' ' + QString::number(n); }

// What both controls answer alike; nullopt for a message that is not one of them.
std::optional<QString> comum(qint32 msg, qint32 a) {
    // The numbers answered here never reach the switch of either translator, so their wording has
    // to be changed here. The optional keeps "not a common message" apart from an empty text,
    // which the translators do return as an answer.
    switch (msg) {
    case 2: return QStringLiteral("Erro ao abrir arquivo ZIP");
    case 3: return QStringLiteral("Erro ao ler o arquivo ZIP");
    case 4: return QStringLiteral("Erro ao gravar o arquivo ZIP");
    case 6: return QStringLiteral("Em caso de multi-volume, origem e destino devem ser distintos.");
    case 7:
        // Message 7 is the one that looks at a: zero reports failed formatting, and any other
        // value, negative ones included, reports failed erasing.
        return a == 0 ? QStringLiteral("Erro ao durante a formatação de disquete!")
                      : QStringLiteral("Erro ao se apagar os arquivos da unidade em questão!");
    case 10: return QStringLiteral("Este não é o primeiro disco de volume 1, tente novamente!");
    default: return std::nullopt;
    }
}

// The literal ends in a blank and Str adds another before a number that is not negative, so
// disco(3) has two blanks between "número" and "3". The number is printed as passed; any shift,
// such as the a + 1 of the unzip translation, is up to the caller.
QString disco(qint32 n) {
    return QStringLiteral("Favor inserir o disco de número ") + Str(n) + QStringLiteral(" da cópia de segurança");
}

} // namespace

QString msg_zip(int code) { return procura(kMsgZip, code); }
QString msg_unzip(int code) { return procura(kMsgUnzip, code); }
// Placeholders come back unfilled: TextoZip(391) is "Item %d de %d". Whoever shows such a text has
// to put the values in, with arguments that fit the printf types. The same holds for TextoUnzip,
// for message 13 of both translators, and for texts with %s or %ld.
QString TextoZip(int id) { return procura(kTextoZip, id); }
QString TextoUnzip(int id) { return procura(kTextoUnzip, id); }

// The second and sixth arguments are ignored. Here text is only read, and reply is written for
// message 8 alone; for other messages it keeps what the caller put there, so it needs a sensible
// value beforehand.
QString TraduzMensagemUnzip(qint32 msg, qint32, qint32 a, qint32 b, QString& text, qint32, qint32& reply) {
    // Has to run before the switch: messages 2, 3, 4, 6, 7 and 10 have no case below and would end
    // in the default with an empty text.
    if (std::optional<QString> c = comum(msg, a)) return *c;
    switch (msg) {
    case 0:
        if (a == 0)
            return {};
        // b tells whether a is already the number to print. With a = 2 and b = 0 the user is asked
        // for disk 3; with a = 2 and b = 5, for disk 2. An a of 0 has returned an empty text
        // above, whatever b holds.
        return disco(b != 0 ? a : a + 1);
    case 5:
        return QStringLiteral("O destino é uma unidade fixa.\nO drive deve ser removível para operação multi-volume.");
    case 8:
        // text is the question put to the user. reply becomes 2, 5, 6 or 7, and 5 comes back
        // without a question once yes to all has been chosen. The returned text is empty because
        // the answer travels through reply alone.
        reply = perguntaSobrescrever(text);
        return {};
    // Here a is an error code, while for message 13 it is the number of a string. The two differ
    // by table: a = 9 gives the missing file here, and a = 24 gives it there.
    case 11: return procura(kErroUnzip, a);
    case 12: return text;
    case 13: return TextoUnzip(a);
    // An unknown message gives the same empty text as message 8 or as message 0 with a = 0, so the
    // caller cannot tell them apart by the result.
    default: return {};
    }
}

// There is no case for message 8, so it ends in the default with an empty text, and reply, left
// unnamed here, keeps the caller's value for every message.
QString TraduzMensagemZip(qint32 msg, qint32, qint32 a, qint32 b, QString& text, qint32, qint32&) {
    if (std::optional<QString> c = comum(msg, a)) return *c;
    switch (msg) {
    case 0:
        if (a == 0)
            return QStringLiteral("Favor inserir o disco.");
        // The order of the tests counts. An a of 0 is settled above whatever b holds; then a
        // non-zero b or an a of -1 asks for an empty disk. Without the test for -1, disco would
        // ask for a disk numbered -1.
        if (b != 0 || a == -1)
            return QStringLiteral("Favor inserir um disco vazio para que seja efetuada a cópia de segurança");
        // Uses a as it stands: a = 3 with b = 0 asks for disk 3, where the unzip translation asks
        // for disk 4 on the same values.
        return disco(a);
    case 5:
        return QStringLiteral("O destino é uma unidade fixa. O drive deve ser removível para operação multi-volume.");
    case 11:
        // Overwrites text even when the code is unknown: procura then finds nothing and text ends
        // up empty, so whatever the caller held in it is lost. The unzip translation returns its
        // error text and leaves text alone.
        text = procura(kErroZip, a);
        return text;
    case 12: return text;
    // Takes a string number, not an error code: a = 260 gives "Falta de memória", which message 11
    // reaches with a = 4 through kErroZip.
    case 13: return TextoZip(a);
    default: return {};
    }
}

} // namespace kastrel
