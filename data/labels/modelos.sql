-- Label text templates in the label program's database (SQLite).  The label
-- library Rotulix reads and writes the table through the caller's connection
-- and never creates it.  Description is the key (compared trimmed and
-- ignoring case by the library); yes/no columns hold -1 (true) and 0.
CREATE TABLE IF NOT EXISTS LabelTemplates (
    Description       TEXT(255) NOT NULL,
    FontBold          INTEGER NOT NULL DEFAULT 0,
    FontItalic        INTEGER NOT NULL DEFAULT 0,
    FontName          TEXT(64),
    FontSize          REAL,
    FontStrikethrough INTEGER NOT NULL DEFAULT 0,
    FontUnderline     INTEGER NOT NULL DEFAULT 0,
    TemplateText      TEXT
);
