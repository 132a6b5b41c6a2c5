/* The JSON grammar of engine/grammar/tests/grammars/Json.grm for Bison
   (LALR(1)), the reference of the run-time benchmark. Every reduce counts,
   nothing is built. */
%{
int yylex(void);
void yyerror(const char*);
extern long benchBisonReduces;
#define R ++benchBisonReduces
%}
%token STRING NUMBER TRUE FALSE NUL
%%
json     : value                 { R; } ;
value    : object                { R; }
         | array                 { R; }
         | STRING                { R; }
         | NUMBER                { R; }
         | TRUE                  { R; }
         | FALSE                 { R; }
         | NUL                   { R; }
         ;
object   : '{' '}'               { R; }
         | '{' members '}'       { R; }
         ;
members  : pair                  { R; }
         | members ',' pair      { R; }
         ;
pair     : STRING ':' value      { R; } ;
array    : '[' ']'               { R; }
         | '[' elements ']'      { R; }
         ;
elements : value                 { R; }
         | elements ',' value    { R; }
         ;
%%
