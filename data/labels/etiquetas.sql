-- Tables of the label catalogue in the label program's database (SQLite).
-- The label library Rotulix reads and writes them through the caller's
-- connection and never creates them: the caller runs this script once.
-- Measures are inches; yes/no columns hold -1 (true) and 0.
CREATE TABLE IF NOT EXISTS Labels (
    ID              INTEGER NOT NULL PRIMARY KEY,
    System          INTEGER NOT NULL DEFAULT 0,
    ProductCategory TEXT(50) NOT NULL,
    ProductNumber   TEXT(50) NOT NULL,
    ProductType     TEXT(50),
    VerticalPitch   REAL NOT NULL DEFAULT 0,
    HorizontalPitch REAL NOT NULL DEFAULT 0,
    PageDescription TEXT(50) NOT NULL,
    PageTopMargin   REAL NOT NULL DEFAULT 0,
    PageSideMargin  REAL NOT NULL DEFAULT 0,
    PageWidth       REAL NOT NULL DEFAULT 0,
    PageHeight      REAL NOT NULL DEFAULT 0,
    Width           REAL NOT NULL DEFAULT 0,
    Height          REAL NOT NULL DEFAULT 0,
    NumberAcross    INTEGER NOT NULL DEFAULT 1,
    NumberDown      INTEGER NOT NULL DEFAULT 1,
    Polegada        INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS Labels_Categoria ON Labels (ProductCategory, ProductNumber);

-- The label number sequence: every number handed out or skipped; the unique
-- key decides between workstations that claim the same number.
CREATE TABLE IF NOT EXISTS LastLabelID (
    LastTransSeqNo INTEGER NOT NULL PRIMARY KEY
);
