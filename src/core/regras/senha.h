#pragma once
// Stored form of user passwords and the rule for login names.
//
// SENHA holds a salted one-way hash: libsodium's Argon2id string
// ("$argon2id$v=19$m=...,t=...,p=...$<salt>$<digest>"), with a fresh random
// salt every time a password is stored. A SENHA that does not begin with
// "$argon2id$" is a plain password left in an older database: it is accepted
// once at login and replaced by its hash there.
#include <QString>

namespace orv::core {

// The prefix that marks the hashed form.
inline constexpr const char* kPrefixoSenha = "$argon2id$";

// The stored form of `senha` (possibly empty), with a new salt. Throws
// std::runtime_error only when the hashing library cannot allocate memory.
QString gera_senha_armazenada(const QString& senha);

// True when `digitada`, exactly as typed, matches `armazenada`: in the hashed
// form by recomputing the digest, in the plain form by comparing the texts.
bool confere_senha(const QString& digitada, const QString& armazenada);

// True when `armazenada` is a plain (legacy) value, not the hashed form. A
// successful login against such a value stores the hash in its place.
bool senha_legada(const QString& armazenada);

// Login names: one or more letters, digits and underscores, nothing else.
// The login, the user register and the per-user work tables all use this
// rule, so a login name is always a safe part of a table name.
bool nome_usuario_valido(const QString& nome);

} // namespace orv::core
