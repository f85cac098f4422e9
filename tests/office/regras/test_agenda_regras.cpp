/*
 * Checks the agenda's rules from its two files up to its month view: the records' byte format,
 * loading and saving, the next date of an event, list edits, the alert scan, the month's boxes and
 * the input fields. Most of these functions work on one AgendaState, which holds the event list,
 * options, clipboard, due list and today's date. Index 0 of the event list is a placeholder
 * record, so real events start at 1 and EventMax is the list's size less one. Weekdays count from
 * 1 for Sunday. The scan and the month view read today from the state, so it has to be set before
 * they run.
 */
#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>
#include "office/regras/agenda_alertas.h"
#include "office/regras/agenda_campos.h"
#include "office/regras/agenda_dados.h"
#include "office/regras/agenda_lista.h"
#include "office/regras/agenda_mes.h"
#include "office/regras/agenda_recorrencia.h"

using namespace orv::office;

namespace {

// A file that cannot be opened gives an empty array, so a size check on it fails plainly and does
// not crash.
QByteArray le(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// An event by calendar date. Year 0 leaves the year open, and with none of Once, Monthly or Weekly
// set the event repeats every year. Month 0 is for monthly events, which use the day alone.
AgendaEvent calendario(int dia, int mes, int ano = 0) {
    AgendaEvent e;
    e.Day = int16_t(dia);
    e.Month = int16_t(mes);
    e.Year = ano;
    return e;
}

// An event by weekday rule: semana is which occurrence of the weekday within the month, and dow
// runs from 1 for Sunday, so (2, 2) is the second Monday. Weekly events pass 0 for semana.
AgendaEvent regra(int semana, int dow, int mes = 0, int ano = 0) {
    AgendaEvent e;
    e.ByDOW = true;
    e.Week = int16_t(semana);
    e.DOW = int16_t(dow);
    e.Month = int16_t(mes);
    e.Year = ano;
    return e;
}

} // namespace

// The reset list is compared byte for byte, so a change of field order, width or Boolean coding
// fails here even if reader and writer change together. The options are held only to their size
// and to reading back equal.
TEST(AgendaArquivos, ResetListAndDefaultOptionsHaveTheirExactBytes) {
    const QByteArray eventos = PutEvents({EmptyEvent()});
    EXPECT_EQ(eventos, QByteArray::fromHex("000001000000000000000000000000010101010000010000"));
    const QByteArray opcoes = PutOptions(opcoes_padrao());
    EXPECT_EQ(opcoes.size(), 177);
    EXPECT_EQ(GetOptions(opcoes), opcoes_padrao());
}

// The title of 307 characters must survive whole. Accented letters come back unchanged, but a
// character the file's encoding lacks, such as the check mark, is stored as a question mark, so an
// event holding one does not read back equal.
TEST(AgendaArquivos, EventsRoundTripLongTitlesAndSubstituteCharacters) {
    AgendaEvent e = calendario(5, 3, 2024);
    e.Once = true;
    e.Title = QStringLiteral("10:00  ") + QString(300, QLatin1Char('x'));
    e.Description = QStringLiteral("Reunião com João");
    e.Alert = true;
    e.AlertDays = 3;
    AgendaEvent fora = regra(2, 2);
    fora.Monthly = true;
    fora.Title = QStringLiteral("preço ✓");
    const QList<AgendaEvent> lidos = GetEvents(PutEvents({EmptyEvent(), e, fora}));
    ASSERT_EQ(lidos.size(), 3);
    EXPECT_EQ(lidos[1], e);
    EXPECT_EQ(lidos[2].Title, QStringLiteral("preço ?"));
}

// A Boolean is true only when its stored byte is 0, and bytes past the end of the data read as 0.
// A truncated file therefore yields true flags, zero numbers and empty texts instead of an error.
TEST(AgendaArquivos, ShortAndDamagedFilesReadZerosAsTrueBooleans) {
    // EventMax 0 and nothing else: one record read past the end.
    const QList<AgendaEvent> um = GetEvents(QByteArray::fromHex("0000"));
    ASSERT_EQ(um.size(), 1);
    EXPECT_TRUE(um[0].ByDOW && um[0].Once && um[0].Alert);
    EXPECT_EQ(um[0].Day, 0);
    EXPECT_TRUE(um[0].Title.isEmpty());
    // A Boolean byte of 2 reads as false.
    QByteArray b = PutEvents({EmptyEvent()});
    // The event records start right after the two bytes of EventMax, and ByDOW is the first field.
    b[2] = 2;
    EXPECT_FALSE(GetEvents(b)[0].ByDOW);
    // A negative EventMax loads as the reset list.
    EXPECT_EQ(GetEvents(QByteArray::fromHex("ffff")), QList<AgendaEvent>{EmptyEvent()});
    // Options cut after the month names: every Boolean true, colours 0.
    const AgendaOptions o = GetOptions(PutOptions(opcoes_padrao()).left(113));
    EXPECT_TRUE(o.Today.Default && o.HighlightSpecial && o.AskQuit && o.CheckTwice && o.ShowTips);
    EXPECT_EQ(o.Today.Back, 0);
    EXPECT_EQ(o.OnceAction, 0);
    EXPECT_EQ(o.MonthNames[2], QStringLiteral("Março"));
}

// The missing-events flag depends on Options.dat: with neither file present it is a first start
// and nothing was lost, while options without events mean the list disappeared. Loading writes the
// missing file again, which is why the next load is silent. The order of the steps matters, as
// each one starts from the files the previous one left.
TEST(AgendaArquivos, LoadRebuildsMissingFilesAndTellsOfLostEvents) {
    QTemporaryDir pasta;
    const QDateTime agora(QDate(2024, 3, 5), QTime(9, 0));
    AgendaState s;
    // Both missing: both written, no message.
    CargaAgenda c = LoadAgenda(s, pasta.path(), 0, QStringLiteral("1/1/2000"), agora);
    EXPECT_FALSE(c.eventos_ausentes);
    EXPECT_EQ(le(pasta.filePath("Options.dat")).size(), 177);
    EXPECT_EQ(le(pasta.filePath("Events.dat")).size(), 24);
    // Only Events.dat missing: told once.
    QFile::remove(pasta.filePath("Events.dat"));
    EXPECT_TRUE(LoadAgenda(s, pasta.path(), 0, {}, agora).eventos_ausentes);
    EXPECT_EQ(s.LastCheck, texto_data_hora(agora));   // empty LA: now
    EXPECT_FALSE(LoadAgenda(s, pasta.path(), 0, {}, agora).eventos_ausentes);
    // A saved list comes back.
    AppendEvent(s, calendario(10, 4));
    ASSERT_TRUE(SaveAgenda(s, pasta.path(), 2));
    AgendaState outro;
    LoadAgenda(outro, pasta.path(), 0, QStringLiteral("2024-03-04T08:00:00"), agora);
    EXPECT_EQ(outro.EventList, s.EventList);
    // The last check is kept as the text that was passed in, not reformatted.
    EXPECT_EQ(outro.LastCheck, QStringLiteral("2024-03-04T08:00:00"));
}

// The target folder does not exist, so nothing can be written; the save answers false and the
// event just added stays in memory for another attempt.
TEST(AgendaArquivos, FailedSaveIsReportedAndMemoryStays) {
    QTemporaryDir pasta;
    AgendaState s;
    AppendEvent(s, calendario(1, 1));
    EXPECT_FALSE(SaveAgenda(s, pasta.filePath("nao/existe"), 0));
    EXPECT_EQ(s.EventMax(), 1);
}

TEST(AgendaRecorrencia, NextOccurrenceTable) {
    // The helpers differ in the one flag that sets the repetition; the annual cases use calendario
    // or regra with no flag.
    auto mensal = [](int dia) { AgendaEvent e = calendario(dia, 0); e.Monthly = true; return e; };
    auto unica = [](int d, int m, int a) { AgendaEvent e = calendario(d, m, a); e.Once = true; return e; };
    auto semanal = [](int dow) { AgendaEvent e = regra(0, dow); e.Weekly = true; return e; };
    auto regra_mensal = [](int w, int dow) { AgendaEvent e = regra(w, dow); e.Monthly = true; return e; };
    auto regra_unica = [](int w, int dow, int m, int a) { AgendaEvent e = regra(w, dow, m, a); e.Once = true; return e; };
    struct Caso {
        const char* nome;
        AgendaEvent e;
        QDate de;
        QDate esperado;   // invalid: no occurrence
    };
    // The search includes its starting day, so an event falling on that day is returned and not
    // its next repetition. Dates that a month lacks are skipped, not moved to its last day: day 31
    // from 15 April goes to 31 May, and 29 February from 2025 waits until 2028. The search must
    // also end for dates that never exist, such as 31 April.
    const Caso casos[] = {
        {"once today", unica(5, 3, 2024), {2024, 3, 5}, {2024, 3, 5}},
        {"once yesterday", unica(4, 3, 2024), {2024, 3, 5}, {}},
        {"monthly same day", mensal(10), {2024, 3, 10}, {2024, 3, 10}},
        {"monthly into next year", mensal(10), {2024, 12, 11}, {2025, 1, 10}},
        {"monthly 31 skips short months", mensal(31), {2024, 4, 15}, {2024, 5, 31}},
        {"monthly 30 skips February", mensal(30), {2024, 2, 1}, {2024, 3, 30}},
        {"annual next year", calendario(5, 5), {2024, 5, 6}, {2025, 5, 5}},
        {"annual 29 Feb waits for a leap year", calendario(29, 2), {2025, 1, 1}, {2028, 2, 29}},
        {"annual 31 April never", calendario(31, 4), {2024, 1, 1}, {}},
        {"once 31 April never", unica(31, 4, 2030), {2024, 1, 1}, {}},
        {"empty record", EmptyEvent(), {2024, 1, 1}, {}},
        {"weekly today", semanal(5), {2024, 2, 29}, {2024, 2, 29}},
        {"weekly across February", semanal(5), {2024, 2, 23}, {2024, 2, 29}},
        {"weekly across the year", semanal(5), {2023, 12, 29}, {2024, 1, 4}},
        {"second Monday next month", regra_mensal(2, 2), {2024, 4, 15}, {2024, 5, 13}},
        {"second Monday same day", regra_mensal(2, 2), {2024, 4, 8}, {2024, 4, 8}},
        {"fifth Friday skips months without one", regra_mensal(5, 6), {2024, 4, 1}, {2024, 5, 31}},
        {"annual fourth Thursday of November", [] { AgendaEvent e = regra(4, 5, 11); return e; }(),
         {2024, 11, 28}, {2024, 11, 28}},
        {"once first Sunday of a later month", regra_unica(1, 1, 6, 2024), {2024, 3, 10}, {2024, 6, 2}},
        {"once fifth Monday the month lacks", regra_unica(5, 2, 2, 2024), {2024, 1, 1}, {}},
    };
    for (const Caso& c : casos) {
        const auto r = NextOccurrence(c.e, c.de);
        if (c.esperado.isValid()) {
            // The assertion leaves the test before an empty optional could be dereferenced, so the
            // cases after it do not run.
            ASSERT_TRUE(r.has_value()) << c.nome;
            EXPECT_EQ(*r, c.esperado) << c.nome;
        } else {
            EXPECT_FALSE(r.has_value()) << c.nome;
        }
    }
    // Thursday is 5 and Tuesday 3, so the first Tuesday lies (3 - 5 + 7) = 5 days after the 1st:
    // the 6th. The week number counts occurrences of the weekday, not rows of the calendar.
    EXPECT_EQ(dia_da_regra(1, 3, 8, 2024), 6);   // first Tuesday of a month starting on Thursday
}

// An event with no date left must not look due. For the past event DaysUntil answers 7, beyond its
// 5 alert days, but the impossible one allows 30, so IsDue cannot rest on comparing such a number
// alone: it has to know that no date was found. The limit itself is inclusive, as 3 days away with
// AlertDays 3 is due.
TEST(AgendaRecorrencia, DaysUntilAndDueNeverReportAFailedDateAsToday) {
    AgendaEvent passado = calendario(4, 3, 2024);
    passado.Once = true;
    passado.Alert = true;
    passado.AlertDays = 5;
    const QDate hoje(2024, 3, 5);
    EXPECT_EQ(DaysUntil(passado, hoje), 7);
    EXPECT_FALSE(IsDue(passado, hoje));
    AgendaEvent impossivel = calendario(31, 4);
    impossivel.Alert = true;
    impossivel.AlertDays = 30;
    EXPECT_FALSE(IsDue(impossivel, hoje));
    EXPECT_FALSE(OccursOnDay(impossivel, QDate(2024, 4, 30)));
    AgendaEvent logo = calendario(8, 3);
    logo.Alert = true;
    logo.AlertDays = 3;
    EXPECT_EQ(DaysUntil(logo, hoje), 3);
    EXPECT_TRUE(IsDue(logo, hoje));
    EXPECT_TRUE(OccursOnDay(logo, QDate(2025, 3, 8)));
    EXPECT_FALSE(OccursOnDay(logo, QDate(2025, 3, 7)));
}

// The comments beside the calls show the list after each step, with 0 for the placeholder. Cutting
// fills the clipboard, and pasting appends at the end and leaves the clipboard full. Removing
// index 0 from an empty agenda changes nothing.
TEST(AgendaLista, EditsMoveRecordsAndRaiseTheFlags) {
    AgendaState s;
    auto titulo = [](const char* t) { AgendaEvent e; e.Title = QString::fromLatin1(t); return e; };
    AppendEvent(s, titulo("a"));
    EXPECT_EQ(s.EventMax(), 1);
    EXPECT_TRUE(s.SavePending && s.EventsChanged);
    AppendEvent(s, titulo("b"));
    AppendEvent(s, titulo("c"));
    InsertEvent(s, 1, titulo("x"));   // 0 x a b c
    EXPECT_EQ(s.EventList[2].Title, "a");
    EXPECT_EQ(s.EventList[4].Title, "c");
    RemoveEvent(s, 2);                // 0 x b c
    EXPECT_EQ(s.EventList[2].Title, "b");
    CutEvent(s, 1);                   // 0 b c, clip x
    PasteEvent(s);                    // 0 b c x
    EXPECT_TRUE(s.ClipFull);
    EXPECT_EQ(s.EventList.last().Title, "x");
    SwapEvents(s, 1, 2);
    EXPECT_EQ(s.EventList[1].Title, "c");
    AgendaState vazio;
    RemoveEvent(vazio, 0);
    EXPECT_EQ(vazio.EventMax(), 0);

    AgendaState cheio;
    // With 32768 records EventMax is 32767, the largest 16-bit signed value. One more event would
    // overflow it, so both ways of adding throw and leave the list as it was.
    cheio.EventList = QList<AgendaEvent>(32768);
    EXPECT_THROW(AppendEvent(cheio, titulo("y")), std::overflow_error);
    EXPECT_THROW(InsertEvent(cheio, 1, titulo("y")), std::overflow_error);
    EXPECT_EQ(cheio.EventMax(), 32767);
}

TEST(AgendaLista, FebruaryLength) {
    AgendaState s;
    // The leap day is given only while February itself is shown: March 2024 leaves the length at
    // 28. 2100 is not a leap year, being a century not divisible by 400, while 2000 is.
    struct { int mes, ano, dias; } casos[] = {{2, 2024, 29}, {2, 2100, 28}, {3, 2024, 28}, {2, 2000, 29}};
    for (const auto& c : casos) {
        s.ShownMonth = c.mes;
        s.ShownYear = c.ano;
        SetFebruaryDays(s);
        EXPECT_EQ(s.Options.MonthDays[1], c.dias) << c.mes << "/" << c.ano;
    }
}

TEST(AgendaAlertas, DueScanHonoursLastCheckCheckTwiceAndOnceAction) {
    AgendaState s;
    const QDateTime agora(QDate(2024, 3, 5), QTime(10, 0));
    AgendaEvent passado = calendario(10, 2, 2024);
    passado.Once = true;
    AgendaEvent futuro = calendario(10, 4, 2024);
    futuro.Once = true;
    AgendaEvent amanha = calendario(6, 3);
    amanha.Alert = true;
    amanha.AlertDays = 2;
    amanha.Title = "amanhã";
    s.EventList = {EmptyEvent(), passado, amanha, futuro};
    SetToday(s, agora);
    // With CheckTwice off, a check made an hour earlier on the same day suppresses the scan, so no
    // due list is built although the event of the 6th is within its 2 days.
    s.Options.CheckTwice = false;
    s.LastCheck = texto_data_hora(agora.addSecs(-3600));
    BuildDueList(s);
    EXPECT_FALSE(s.AlertsChecked);
    EXPECT_FALSE(HasDue(s));

    // A last check that cannot be read as a date counts as no check today, so the scan runs.
    s.LastCheck = QStringLiteral("não é data");
    s.Options.OnceAction = 0;
    BuildDueList(s);
    EXPECT_TRUE(s.AlertsChecked);
    ASSERT_EQ(s.EventMax(), 2);   // the past once-only event went
    EXPECT_EQ(s.EventList[2], futuro);
    // The due list holds positions in the event list. Removing the past event moves the one due
    // from 2 to 1, so positions must be taken after the removals or they would point at the wrong
    // event.
    EXPECT_EQ(s.DueList, (QList<int16_t>{1}));   // index after the removal
    EXPECT_TRUE(s.EventsChanged);
    EXPECT_EQ(WhenText(s, amanha), QStringLiteral("Amanhã."));
    EXPECT_EQ(WhenText(s, calendario(5, 3)), QStringLiteral("Hoje."));
    EXPECT_EQ(WhenText(s, calendario(8, 3)), QStringLiteral("Programado. 3 Dias."));
    EXPECT_EQ(texto_quantidade(3), QStringLiteral("3 event(s)"));

    // With OnceAction 1 the past once-only event stays in the list.
    s.Options.OnceAction = 1;
    s.EventList = {EmptyEvent(), passado};
    BuildDueList(s);
    EXPECT_EQ(s.EventMax(), 1);
}

TEST(AgendaMes, BoxesColoursAndTitles) {
    AgendaState s;
    s.ShownMonth = 6;
    s.ShownYear = 2024;   // starts on a Saturday: f = 6, 30 days
    s.TodayDate = QDateTime(QDate(2024, 6, 8), QTime(9, 0));   // a Saturday
    AgendaEvent quinta_segunda = regra(5, 2);   // fifth Monday: June 2024 has four
    quinta_segunda.Monthly = true;
    quinta_segunda.Title = "nunca";
    AgendaEvent dia31 = calendario(31, 0);
    dia31.Monthly = true;
    dia31.Title = "31";
    AgendaEvent a = calendario(8, 6);
    a.Title = "a";
    AgendaEvent b = calendario(8, 6);
    b.Title = "b";
    s.EventList = {EmptyEvent(), quinta_segunda, dia31, a, b};
    // Boxes run by week from Sunday, so day d sits at index f + d - 1: with f = 6 the 1st is box
    // 6, the 8th box 13 and the 30th box 35. Boxes outside the month hold day 0.
    const auto caixas = monta_mes(s);
    EXPECT_EQ(caixas[5].dia, 0);
    EXPECT_EQ(caixas[6].dia, 1);
    EXPECT_EQ(caixas[35].dia, 30);
    EXPECT_EQ(caixas[36].dia, 0);
    // The caption is the two-digit day followed by the titles in list order, each after a carriage
    // return.
    EXPECT_EQ(caixas[13].legenda, QStringLiteral("08\ra\rb"));
    for (const CaixaDia& c : caixas) EXPECT_FALSE(c.legenda.contains("nunca") || c.legenda.contains("31\r31"));
    EXPECT_EQ(caixas[13].grupo, kGrupoHoje);
    EXPECT_EQ(caixas[6].grupo, kGrupoRegular);   // weekend colours only when highlighted
    // Highlighting colours the Saturday in box 6 as weekend, but box 13, also a Saturday, keeps
    // today's group, which takes precedence.
    s.Options.HighlightSpecial = true;
    EXPECT_EQ(monta_mes(s)[6].grupo, kGrupoFimSemana);
    EXPECT_EQ(monta_mes(s)[13].grupo, kGrupoHoje);

    AgendaOptions o = opcoes_padrao();
    o.Regular = {false, 0x123456, 0x654321};
    EXPECT_EQ(cores_grupo(o, kGrupoRegular).fundo, 0x123456);
    // Default set to true overrides the stored colours without erasing them, so the background
    // becomes white.
    o.Regular.Default = true;
    EXPECT_EQ(cores_grupo(o, kGrupoRegular).fundo, 0xFFFFFF);
    o.MonthNames[2] = "March";
    EXPECT_EQ(titulo_mes(o, 3, 2024), QStringLiteral("Março 2024"));
    // There is no month before January of year 0, so navigation stops there.
    EXPECT_FALSE(mes_anterior(1, 0).has_value());
    bool invalido = false;
    // Month 13 gives no next month, and the flag passed by pointer tells this invalid input from
    // an ordinary end of the range.
    EXPECT_FALSE(mes_seguinte(13, 2024, &invalido).has_value());
    EXPECT_TRUE(invalido);
}

TEST(AgendaCampos, EventFromTheFieldsCountsEmptyNumbersAsZero) {
    CamposEvento c;
    c.hora = "__:__";
    c.titulo = "t";
    c.descricao = "d";
    c.porDiaSemana = true;
    c.umaVez = false;
    c.semanal = true;
    c.mes = 3;
    c.dia = "x";
    c.ano = "";
    c.semana = "";
    c.diaSemana = 5;
    c.diasAviso = "";
    // Text that is not a number becomes 0 instead of being refused. The hour goes in front of the
    // title with two spaces, even as an unfilled mask; passing true leaves it out.
    const AgendaEvent e = evento_dos_campos(c, false);
    EXPECT_EQ(e.Title, QStringLiteral("__:__  t"));
    EXPECT_TRUE(e.ByDOW && e.Weekly && !e.Once);
    EXPECT_EQ(e.Day, 0);
    EXPECT_EQ(e.Year, 0);
    EXPECT_EQ(e.Week, 0);
    EXPECT_EQ(e.AlertDays, 0);
    EXPECT_EQ(e.DOW, 5);
    EXPECT_EQ(evento_dos_campos(c, true).Title, QStringLiteral("t"));
    EXPECT_EQ(dia_ao_sair(" "), QStringLiteral("01"));
    EXPECT_EQ(dia_ao_sair("7"), QStringLiteral("07"));
    // The 29th of February is accepted only with the month in use, the fourth argument true and a
    // leap year that can be read; otherwise February counts 28 days. With no month chosen, up to
    // 31 is allowed.
    EXPECT_TRUE(dia_rejeitado("29", false, 2, true, "2024"));   // month disabled: 28
    EXPECT_FALSE(dia_rejeitado("29", true, 2, true, "2000"));
    EXPECT_TRUE(dia_rejeitado("29", true, 2, false, "2000"));
    EXPECT_TRUE(dia_rejeitado("29", true, 2, true, "abc"));
    EXPECT_FALSE(dia_rejeitado("31", true, 0, true, ""));       // no month chosen
}
