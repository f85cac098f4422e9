/*
 * Holds the main window's menu, its commands and the side menu as constant tables, with small
 * look-ups over them. The item name ties the tables together: a tree entry gives caption and
 * place, the command row of the same name gives right and window, and for some names a further row
 * gives a deletion or a window arrangement. Side-menu entries are found by group and item number,
 * and most lead back to a command by its name. Nothing here opens a window, checks a right or
 * touches the database; callers act on the rows they get. Each table is built on first use and
 * stays constant, so calls may come in any order.
 */
#include "shell/menu_principal.h"
#include "finance/regras/contas.h"
#include "purchases/regras/compra.h"
#include "quotations/regras/orcamento.h"
#include "sales/regras/venda.h"

#include <QString>

namespace orv::shell {

// Every item is shown, so that every built window can be reached; only
// "teste" stays hidden.
const std::vector<ItemArvore>& arvore_menu() {
    // Row order matters twice: siblings stand in the order they appear on screen, and a parent's
    // row comes before the rows that name it in pai, so a single pass can find each menu already
    // made. For example, "mnfiscal" precedes "Leituradamemoria", which precedes "leipordata",
    // giving a third-level item. A new row must keep both orders. Separators need a name of their
    // own too, and no two rows share one.
    static const std::vector<ItemArvore> t = {
        {"testestestes", nullptr, "teste", nullptr, true},
        {"menCadastro", nullptr, "Cadastro", nullptr, false},
        {"menCompanhia", "menCadastro", "Companhias", nullptr, false},
        {"mnprodutos", "menCadastro", "Produtos", nullptr, false},
        {"mnlista", "menCadastro", "Lista", nullptr, false},
        {"mnserviço", "menCadastro", "Serviços", nullptr, false},
        {"mnvendedor", "menCadastro", "Vendedores", nullptr, false},
        {"mntransp", "menCadastro", "Transportadoras", nullptr, false},
        {"mnnatureza", "menCadastro", "Naturezas", nullptr, false},
        {"mnfamilias", "menCadastro", "Famílias", nullptr, false},
        {"menCaixas", "menCadastro", "Caixas", nullptr, false},
        {"menCategoria", "menCadastro", "Categorias", nullptr, false},
        {"mncartoes", "menCadastro", "Cartões", nullptr, false},
        {"mncartoescre", "menCadastro", "Cartões de crédito", nullptr, false},
        {"menDocumento", "menCadastro", "Documentos", nullptr, false},
        {"mnusuario", "menCadastro", "Usuários", nullptr, false},
        {"mnnfe", nullptr, "Nf-e", nullptr, false},
        {"mnfinanceiro", nullptr, "Financeiro", nullptr, false},
        {"mnfrmfollowupsd", "mnfinanceiro", "Follow Up", nullptr, false},
        {"separarco2", "mnfinanceiro", "-", nullptr, false},
        {"menReceber", "mnfinanceiro", "Contas a Receber", nullptr, false},
        {"menPagar", "mnfinanceiro", "Contas a Pagar", nullptr, false},
        {"separarco1", "mnfinanceiro", "-", nullptr, false},
        {"MNRELATORIOS", "mnfinanceiro", "Relatórios", nullptr, false},
        {"MNEXTRATO", "MNRELATORIOS", "Extrato de Caixa", nullptr, false},
        {"MNFLUXO", "MNRELATORIOS", "Fluxo de Caixa", nullptr, false},
        {"MNRECEITAS_DESPESAS", "MNRELATORIOS", "Receitas e Despesas", nullptr, false},
        {"Estoque", nullptr, "Estoque", nullptr, false},
        {"mnBalcao", "Estoque", "Balcão", nullptr, false},
        {"mnabertura", "mnBalcao", "Abrir Caixa", nullptr, false},
        {"mnfechamento", "mnBalcao", "Fechamento", nullptr, false},
        {"mnsep1", "mnBalcao", "-", nullptr, false},
        {"mnretirada", "mnBalcao", "Retirada de Caixa", nullptr, false},
        {"mninclusao", "mnBalcao", "Inlusão de Caixa", nullptr, false},
        {"mnsep2", "mnBalcao", "-", nullptr, false},
        {"mnvendabalcao", "mnBalcao", "Venda Balcão", "F5", false},
        {"separa", "Estoque", "-", nullptr, false},
        {"movimento", "Estoque", "Movimento", nullptr, false},
        {"separarsss", "Estoque", "-", nullptr, false},
        {"mnorcamento", "Estoque", "Orçamento", nullptr, false},
        {"mnvenda", "Estoque", "Pedido Venda", nullptr, false},
        {"mncompra", "Estoque", "Pedido Compra", nullptr, false},
        {"mnsep3", "Estoque", "-", nullptr, false},
        {"mnrgeren", "Estoque", "Relatórios Gerencias", nullptr, false},
        {"mnsep4", "Estoque", "-", nullptr, false},
        {"mnnfem", "Estoque", "Nota Fiscal Eletrônica Monitor", nullptr, false},
        {"mnaplicar", nullptr, "Aplicativos", nullptr, false},
        {"mnagenda", "mnaplicar", "Agenda", nullptr, false},
        {"m_contatos", "mnaplicar", "Contatos", nullptr, false},
        {"Mensageiro_m", "mnaplicar", "Mensageiro", nullptr, false},
        {"mnmaopa", "mnaplicar", "Localizar Mapa - Google", nullptr, false},
        {"mnfiscal", nullptr, "Impressora Fiscal", nullptr, false},
        {"mnleituraX", "mnfiscal", "Leitura X", nullptr, false},
        {"semps1", "mnfiscal", "-", nullptr, false},
        {"mncumpomcaNCEL", "mnfiscal", "Cancelar último cupom", nullptr, false},
        {"separars", "mnfiscal", "-", nullptr, false},
        {"mnreducaoz", "mnfiscal", "Redução Z", nullptr, false},
        {"Sepss", "mnfiscal", "-", nullptr, false},
        {"mnsintegra", "mnfiscal", "Sintegra", nullptr, false},
        {"sep", "mnfiscal", "-", nullptr, false},
        {"Leituradamemoria", "mnfiscal", "Leitura da Memoria &Fiscal", nullptr, false},
        {"leipordata", "Leituradamemoria", "Por &Data...", nullptr, false},
        {"PordataMFD", "Leituradamemoria", "Por Data MFD...", nullptr, false},
        {"porreducaoz", "Leituradamemoria", "Por &Redução Z...", nullptr, false},
        {"pormdfreducao", "Leituradamemoria", "Por Redução MFD...", nullptr, false},
        {"pordataserial", "Leituradamemoria", "Pela Serial por Da&ta...", nullptr, false},
        {"pordatamdfserial", "Leituradamemoria", "Pela Serial por Data MFD...", nullptr, false},
        {"porreducaoserialz", "Leituradamemoria", "Pela Serial por Re&dução Z...", nullptr, false},
        {"porreducaozserialmfd", "Leituradamemoria", "Pela Serial por Redução Z MFD...", nullptr, false},
        {"Separard", "mnfiscal", "-", nullptr, false},
        {"Configurarimp", "mnfiscal", "Configurar Impressora", nullptr, false},
        {"mnhorarioverao", "Configurarimp", "Ativar ou Desativar Horário de Verão", nullptr, false},
        {"mnaliquotap", "Configurarimp", "Programar Alíquota", nullptr, false},
        {"mnarredondamento", "Configurarimp", "Programar Arredondamento", nullptr, false},
        {"mnprogformamdf", "Configurarimp", "Programar Forma de Pagamento MFD", nullptr, false},
        {"mnespacolinhas", "Configurarimp", "Programar Espaço Entre Linhas", nullptr, false},
        {"mnformcaagulha", "Configurarimp", "Programar Foça da Agulha", nullptr, false},
        {"Sepassaaa", "Configurarimp", "-", nullptr, false},
        {"mncumponslinhas", "Configurarimp", "Programar Linha Entre Cupons", nullptr, false},
        {"mnimpressoraresetar", "Configurarimp", "Resetar Impressora", nullptr, false},
        {"MNMANUTENÇÃO", nullptr, "Manutenção", nullptr, false},
        {"mnarquivtrans", "MNMANUTENÇÃO", "Carregar arquivo Transferência", nullptr, false},
        {"mnarquivo", "MNMANUTENÇÃO", "Descarregar Arquivo de transferência", nullptr, false},
        {"mncomp", "MNMANUTENÇÃO", "Compactar Arquivo de Transferência", nullptr, false},
        {"seop", "MNMANUTENÇÃO", "-", nullptr, false},
        {"mnmenuvertical", "MNMANUTENÇÃO", "Menu Vertical", nullptr, false},
        {"MNPREFERENCIA", "MNMANUTENÇÃO", "Preferências", nullptr, false},
        {"mnse", "MNMANUTENÇÃO", "-", nullptr, false},
        {"MNCOPIA", "MNMANUTENÇÃO", "Cópia de segurança (Backup)", nullptr, false},
        {"MNRESTAURACAO", "MNMANUTENÇÃO", "Restauração de cópia (Restore)", nullptr, false},
        {"seppp", "MNMANUTENÇÃO", "-", nullptr, false},
        {"mndisp", "MNMANUTENÇÃO", "Recalcular Disponível", nullptr, false},
        {"MNIMPORTACA0", "MNMANUTENÇÃO", "Importação", nullptr, false},
        {"mncomissoes", "MNMANUTENÇÃO", "Carregar Comissões", nullptr, false},
        {"mncontascancelada", "MNMANUTENÇÃO", "Apagar contas canceladas.", nullptr, false},
        {"mnvendasvanceladas", "MNMANUTENÇÃO", "Apagar pedidos de venda cancelados.", nullptr, false},
        {"mncapcompra", "MNMANUTENÇÃO", "Apagar pedidos de compra cancelados.", nullptr, false},
        {"mnorcacancel", "MNMANUTENÇÃO", "Apagar orçamentos cancelados.", nullptr, false},
        {"mnsepara", "MNMANUTENÇÃO", "-", nullptr, false},
        {"mnparede", "MNMANUTENÇÃO", "Papel de Parede", nullptr, false},
        {"mn", "MNMANUTENÇÃO", "Remover Papel de Parede", nullptr, false},
        {"mnjanelas", nullptr, "Janelas", nullptr, false},
        {"mncascata", "mnjanelas", "Cascata", nullptr, false},
        {"mnladoalado", "mnjanelas", "Lado a Lado", nullptr, false},
        {"mnhorizontal", "mnjanelas", "Horizontal", nullptr, false},
        {"separar", "mnjanelas", "-", nullptr, false},
        {"mnrestaurartudo", "mnjanelas", "Restaurar Tudo", nullptr, false},
        {"mnminimizar", "mnjanelas", "Minimizar Tudo", nullptr, false},
        {"helps", nullptr, "?", nullptr, false},
        {"mnsobre", "helps", "Sobre", nullptr, false},
    };
    // The table is a function-local static, so it is built once, on the first call, even if
    // several threads arrive together, and it does not depend on the initialisation order of other
    // source files. The reference stays good until the program's static objects are destroyed.
    return t;
}

// Item -> right -> window. Rights are USUARIO columns, matched without regard
// to case. What an item does beyond opening its window (a precondition, a
// preparation, work of its own) is registered by its subsystem
// (platform/ui/comandos_menu.h). Restore and import replace data: they ask for the user register's
// ADMINISTRADOR flag (SUPERVISOR holds it).
const std::vector<ComandoMenu>& comandos_menu() {
    using W = ui::Abertura;
    // Each tree entry that is neither a separator nor the holder of a submenu has one row here,
    // and the names must agree letter for letter, case and accents included: "MNIMPORTACA0" ends
    // in the digit zero in both tables. "mnnfe" sits directly on the menu bar yet has a command,
    // because it holds no submenu. Several items can share one window, as "leipordata" and
    // "pordataserial" both name frmLeituraMemoriaData, so the window name does not tell which item
    // was chosen; only the item name does. Reading a row: "menCaixas" asks for CAIXA, shows the
    // busy pointer and opens Frm_Cad_Caixas as Separada.
    static const std::vector<ComandoMenu> t = {
        // Cadastro
        {"menCompanhia", "Companhia", true, "Frm_Cad_Companhias", W::Filha},
        {"mnprodutos", "PRODUTO", true, "Frm_Cad_Produtos", W::Filha},
        {"mnlista", "lista", false, "Frmcomposto", W::Filha},
        {"mnserviço", "SERVICO", true, "Frm_Cad_servicos", W::Filha},
        {"mnvendedor", "vendedor", true, "Frm_Cad_Vendedor", W::Filha},
        {"mntransp", "TRANSPORTADORA", false, "Frm_Cad_transp", W::Filha},
        {"mnnatureza", nullptr, false, "Frm_Cad_natureza", W::Filha},
        {"mnfamilias", nullptr, false, "Frm_Cad_familia", W::Filha},
        {"menCaixas", "CAIXA", true, "Frm_Cad_Caixas", W::Separada},
        {"menCategoria", "categoria", true, "Frm_Cad_Categorias", W::Filha},
        {"mncartoes", nullptr, false, "Frm_Cad_Cartoes", W::Filha},
        {"mncartoescre", nullptr, false, "frm_cartao_credito", W::Modal},
        {"menDocumento", nullptr, false, "Frm_Cad_Documento", W::Filha},
        {"mnusuario", nullptr, false, "Frm_Cad_usuario", W::Filha},
        // Hidden test entry and the NF-e splash
        {"testestestes", nullptr, false, "frm_nfe_orvaltado", W::Modal},
        {"mnnfe", nullptr, false, "frmSplashnfe", W::Separada},
        // Financeiro
        {"mnfrmfollowupsd", nullptr, false, "frmfollowup", W::Modal},
        {"menReceber", "RECEBER", true, "Frm_Contas_Receber", W::Filha},
        {"menPagar", "PAGAR", true, "Frm_Contas_Pagar", W::Filha},
        {"MNEXTRATO", "EXTRATO", false, "Frm_Rel_Extrato_Caixa", W::Filha},
        {"MNFLUXO", "FLUXO", false, "Frm_Rel_Fluxo_Caixa", W::Filha},
        {"MNRECEITAS_DESPESAS", "RECEITA", true, "Frm_Rel_Receitas_Despesas", W::Filha},
        // Estoque
        {"mnabertura", "ABRIRCAIXA", false, "FRMABERTURA", W::Modal},
        {"mnfechamento", "FECHARCAIXA", false, "frmfechamento", W::Modal},
        {"mnretirada", "RETIRARCAIXA", false, "Frmretiradacaixa", W::Modal},
        {"mninclusao", "INCLUIRCAIXA", false, "frminclusaocaixa", W::Modal},
        {"mnvendabalcao", nullptr, true, nullptr, W::Filha},
        {"movimento", "MIVIMENTO", true, "FRMMOVIMENTO", W::Filha},
        {"mnorcamento", "orcamento", true, "frmORCAM", W::Filha},
        {"mnvenda", "VENDA", true, "frmvenda", W::Filha},
        {"mncompra", "COMPRA", true, "frmcompra", W::Filha},
        {"mnrgeren", nullptr, false, "frm_relatorios_gerencias", W::Modal},
        {"mnnfem", nullptr, false, nullptr, W::Separada},
        // Aplicativos
        {"mnagenda", nullptr, false, nullptr, W::Filha},
        {"m_contatos", nullptr, false, "Frm_Contatos", W::Filha},
        {"Mensageiro_m", nullptr, false, "Mensageiro", W::Filha},
        {"mnmaopa", nullptr, false, "frmmaps", W::Filha},
        // Impressora Fiscal
        {"mnleituraX", nullptr, false, nullptr, W::Modal},
        {"mncumpomcaNCEL", nullptr, false, nullptr, W::Modal},
        {"mnreducaoz", nullptr, false, nullptr, W::Modal},
        {"mnsintegra", nullptr, false, "frmSintegra", W::Modal},
        {"leipordata", nullptr, false, "frmLeituraMemoriaData", W::Modal},
        {"PordataMFD", nullptr, false, "frmLeituraMemoriaFiscalMFD", W::Modal},
        {"porreducaoz", nullptr, false, "frmLeituraMemoriaReducao", W::Modal},
        {"pormdfreducao", nullptr, false, "frmLeituraMemoriaFiscalMFD", W::Modal},
        {"pordataserial", nullptr, false, "frmLeituraMemoriaData", W::Modal},
        {"pordatamdfserial", nullptr, false, "frmLeituraMemoriaFiscalMFD", W::Modal},
        {"porreducaoserialz", nullptr, false, "frmLeituraMemoriaReducao", W::Modal},
        {"porreducaozserialmfd", nullptr, false, "frmLeituraMemoriaFiscalMFD", W::Modal},
        {"mnhorarioverao", nullptr, false, nullptr, W::Modal},
        {"mnaliquotap", nullptr, false, "frmAliquota", W::Modal},
        {"mnarredondamento", nullptr, false, nullptr, W::Modal},
        {"mnprogformamdf", nullptr, false, "frmProgramaFormaPagamentoMFD", W::Modal},
        {"mnespacolinhas", nullptr, false, "frmEspacoLinhaCupom", W::Modal},
        {"mnformcaagulha", nullptr, false, "frmImpactoAgulhas", W::Modal},
        {"mncumponslinhas", nullptr, false, "frmEspacoLinhaCupom", W::Modal},
        {"mnimpressoraresetar", nullptr, false, nullptr, W::Modal},
        // Manutenção
        {"mnarquivtrans", nullptr, false, "frmcarregaarquiv", W::Modal},
        {"mnarquivo", nullptr, false, "frmdescarrega", W::Modal},
        {"mncomp", nullptr, false, nullptr, W::Modal},
        {"mnmenuvertical", nullptr, false, "frmmenu", W::Filha},
        {"MNPREFERENCIA", nullptr, false, "FRMpreferencia", W::Modal},
        {"MNCOPIA", nullptr, false, "copia", W::Filha},
        {"MNRESTAURACAO", "ADMINISTRADOR", false, "Restaura", W::Filha},
        {"mndisp", nullptr, false, "frmcalcdisp", W::Modal},
        {"MNIMPORTACA0", "ADMINISTRADOR", false, "frmimportar", W::Modal},
        {"mncomissoes", nullptr, false, "frmcarrega", W::Modal},
        {"mncontascancelada", "EXCLUIRCAIXA", false, nullptr, W::Modal},
        {"mnvendasvanceladas", "EXCLUIRVENDA", false, nullptr, W::Modal},
        {"mncapcompra", "EXCLUIRCOMPRA", false, nullptr, W::Modal},
        {"mnorcacancel", nullptr, false, nullptr, W::Modal},
        {"mnparede", nullptr, false, nullptr, W::Modal},
        {"mn", nullptr, false, nullptr, W::Modal},
        // Janelas
        {"mncascata", nullptr, false, nullptr, W::Filha},
        {"mnladoalado", nullptr, false, nullptr, W::Filha},
        {"mnhorizontal", nullptr, false, nullptr, W::Filha},
        {"mnrestaurartudo", nullptr, false, nullptr, W::Filha},
        {"mnminimizar", nullptr, false, nullptr, W::Filha},
        // ?
        {"mnsobre", nullptr, false, "frmsobre", W::Modal},
    };
    // A row with a null janela is still a valid command: its work is found under the same item
    // name elsewhere, as with "mncascata" in comandos_arranjo() or "mncapcompra" in
    // tabela_exclusoes(). Callers must therefore test janela before using it as a window name, and
    // direito before asking for a right.
    return t;
}

// Supplies only the question and the deletions for an item. The right to run them is kept apart,
// in the command row of the same name, so a caller has to consult both: "mnvendasvanceladas" finds
// EXCLUIRVENDA through comando() and the question through exclusao(). "mnorcacancel" has no right
// in its command row.
const std::vector<Exclusao>& tabela_exclusoes() {
    // The last field is a list, so one question can cover several deletions; each row has one at
    // present. The entries are plain function pointers that take the connection from the caller,
    // which keeps the SQL with the module that owns the documents and leaves the transaction to
    // whoever runs the list. A new kind of deletion needs a row here, one in comandos_menu() and
    // one in arvore_menu().
    static const std::vector<Exclusao> t = {
        {"mncontascancelada", "Deseja Excluir as Contas Canceladas?", {&finance::exclui_contas_canceladas}},
        {"mnvendasvanceladas", "Deseja Apagar todos os pedidos de Venda Cancelados?", {&sales::exclui_vendas_canceladas}},
        {"mncapcompra", "Deseja Apagar todos os pedidos de Compra Cancelados?",
         {&purchases::exclui_compras_canceladas}},
        {"mnorcacancel", "Deseja Apagar todos os Orçamentos Cancelados?",
         {&quotations::exclui_orcamentos_cancelados}},
    };
    return t;
}

// Translates the item names of the window-arranging commands into the enum, so that the code doing
// the arranging need not compare strings. There is no look-up by name for this table as there is
// for commands and deletions; a reader walks the rows itself.
const std::vector<ComandoArranjo>& comandos_arranjo() {
    // The same five names have command rows with no right and no window. The side menu reaches the
    // first three through those commands, but its own restore and minimise entries bypass
    // "mnrestaurartudo" and "mnminimizar", so a change to these two rows does not alter them.
    static const std::vector<ComandoArranjo> t = {
        {"mncascata", Arranjo::Cascata},
        {"mnladoalado", Arranjo::LadoALado},
        {"mnhorizontal", Arranjo::Horizontal},
        {"mnrestaurartudo", Arranjo::RestaurarTudo},
        {"mnminimizar", Arranjo::MinimizarTudo},
    };
    return t;
}

// Shared search behind comando() and exclusao(). It fits a row type whose item field is a UTF-8 C
// string; ItemLateral, whose item is a number, needs item_lateral() instead. The result points
// into the vector passed in, so that vector must outlive the pointer: the static tables do,
// whereas a temporary would leave it dangling.
template <class T>
static const T* procura(const std::vector<T>& t, const QString& item) {
    // The scan is linear and the first match wins, so a second row with the same name would never
    // be reached. Names are decoded as UTF-8 because some hold accented letters: read as Latin-1,
    // the "ç" of "mnserviço" would become two characters and the item would not be found. The
    // comparison respects case, unlike the matching of rights.
    for (const T& r : t)
        if (item == QString::fromUtf8(r.item)) return &r;
    // Reached for an empty name, since no row has one, and for names that are valid in the tree
    // but absent from the table searched, such as the submenu "mnBalcao" or a separator. Callers
    // must test for null before reading the row.
    return nullptr;
}

// Gives null for submenu holders and separators, which have no command of their own.
const ComandoMenu* comando(const QString& item) { return procura(comandos_menu(), item); }
// Null is the usual answer here, as only the four deletion items have a row; it means the command
// is of another kind, not that the name is wrong.
const Exclusao* exclusao(const QString& item) { return procura(tabela_exclusoes(), item); }

// The group number is the link to itens_laterais(): each number here is the first field of that
// table's rows. Renumbering a group means changing both tables, or its entries would appear under
// another caption or under none.
const std::vector<GrupoLateral>& grupos_laterais() {
    static const std::vector<GrupoLateral> t = {
        {1, "Cadastro"}, {2, "Financeiro"}, {3, "Estoque"}, {4, "Janelas"}, {5, "Aplicativos"},
    };
    return t;
}

// Item numbers start again at 1 in each group, so only the pair of group and item identifies a
// row. Captions are independent of the main menu's: "Pedidos de Venda" here runs "mnvenda", shown
// there as "Pedido Venda", so rewording one leaves the other as it was. The grouping differs as
// well, with "MNPREFERENCIA" under Cadastro here and under Manutenção there.
const std::vector<ItemLateral>& itens_laterais() {
    using L = AcaoLateral;
    // A Comando row names a main-menu item and so depends on that item's command row for the right
    // and window; a misspelt name would make comando() return null. The two rows with another
    // action carry a null comando. The busy flag is not copied from the command: "Mensageiro_m"
    // and "mnmaopa" set it here and leave it off in comandos_menu().
    static const std::vector<ItemLateral> t = {
        {1, 1, "Companhias", L::Comando, "menCompanhia", true},
        {1, 2, "Produtos", L::Comando, "mnprodutos", true},
        {1, 3, "Serviços", L::Comando, "mnserviço", true},
        {1, 4, "Preferência", L::Comando, "MNPREFERENCIA", false},
        {1, 5, "Vendedores", L::Comando, "mnvendedor", true},
        {1, 6, "Caixas", L::Comando, "menCaixas", true},
        {1, 7, "Usuários", L::Comando, "mnusuario", false},
        {1, 8, "Categorias", L::Comando, "menCategoria", true},
        {2, 1, "Contas a Pagar", L::Comando, "menPagar", true},
        {2, 2, "Contas a Receber", L::Comando, "menReceber", true},
        {2, 3, "Extrato de Caixa", L::Comando, "MNEXTRATO", false},
        {2, 4, "Fluxo de Caixa", L::Comando, "MNFLUXO", false},
        {2, 5, "Rec. e Desp.", L::Comando, "MNRECEITAS_DESPESAS", true},
        {3, 1, "Movimentos", L::Comando, "movimento", true},
        {3, 2, "Orçamentos", L::Comando, "mnorcamento", true},
        {3, 3, "Pedidos de Venda", L::Comando, "mnvenda", true},
        {3, 4, "Pedidos de Compra", L::Comando, "mncompra", true},
        {4, 1, "Cascata", L::Comando, "mncascata", false},
        {4, 2, "Lado a Lado", L::Comando, "mnladoalado", false},
        {4, 3, "Horizontal", L::Comando, "mnhorizontal", false},
        {4, 4, "Restaurar", L::RestaurarTudo, nullptr, false},
        {4, 5, "Minimizar", L::MinimizarTudo, nullptr, false},
        {5, 1, "Mensageiro", L::Comando, "Mensageiro_m", true},
        {5, 2, "Agenda", L::Comando, "mnagenda", false},
        {5, 3, "Localizar Mapa", L::Comando, "mnmaopa", true},
    };
    return t;
}

// Turns a position in the side menu into its row. For (4, 4) the scan passes over the rows of
// groups 1 to 3 and the first three of group 4, then returns "Restaurar", whose action is
// RestaurarTudo and whose comando is null; callers must look at acao before using comando.
const ItemLateral* item_lateral(int grupo, int item) {
    // Both numbers have to match, since item 1 occurs in each group. The loop takes the address of
    // a row in the static table, not of a copy, because r is a reference; that keeps the returned
    // pointer usable after the call.
    for (const ItemLateral& r : itens_laterais())
        if (r.grupo == grupo && r.item == item) return &r;
    // Numbers outside the table end here rather than in an out-of-range access: group 2 stops at
    // item 5, so (2, 6) gives null, as does zero or a negative number.
    return nullptr;
}

} // namespace orv::shell
