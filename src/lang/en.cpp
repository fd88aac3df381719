// The "en" table: the one in force. The show's own texts are written in the Italian voice of the
// screens; the system texts are English.
#include "lang/StringTable.h"

namespace quivera {

// Builds the table on the first call and hands out the same object on each later one. A long text
// is split over adjacent literals, which the compiler joins with nothing between them: the space
// at a break has to stand inside one of the pieces, as in "per " followed by "salvarti.", or two
// words run together. Real line breaks are the written \n, one after each line of a game's
// instructions but the last. The welcome, diary and OPPONENT_ELIMINATED texts start in lower case
// with a verb and name no subject, so they read as the rest of a sentence.
const StringTable& englishStrings() {
    static const StringTable table{
        "en",
        {
            {"OK", "Ok"},
            {"CANCEL", "Cancel"},
            {"HOORAY", "Hooray!"},
            {"PURCHASE_KO", "Store purchases are not available, please try again later"},

            {"WELCOME_MESSAGE_M",
             "è entrato nella Casa del Quivera: che l'avventura abbia inizio!"},
            {"WELCOME_MESSAGE_F",
             "è entrata nella Casa del Quivera: che l'avventura abbia inizio!"},

            {"DIARIOMESSAGE_MEMORY_POSITIVE1",
             "ha ritrovato tutte le coppie di carte in un lampo: che memoria!"},
            {"DIARIOMESSAGE_MEMORY_POSITIVE2",
             "ha stracciato tutti a Memory e ora se ne vanta in cucina."},
            {"DIARIOMESSAGE_MEMORY_NEGATIVE1",
             "ha confuso le carte di Memory e ha dato la colpa alle luci dello studio."},
            {"DIARIOMESSAGE_MEMORY_NEGATIVE2",
             "a Memory non ricordava nemmeno dove fosse la prima carta."},

            {"DIARIOMESSAGE_DOORS_POSITIVE1", "ha indovinato ogni porta segreta al primo colpo."},
            {"DIARIOMESSAGE_DOORS_POSITIVE2",
             "conosce ormai a memoria tutte le porte segrete della Casa."},
            {"DIARIOMESSAGE_DOORS_NEGATIVE1",
             "ha aperto la porta sbagliata: dietro c'era solo lo sgabuzzino delle scope."},
            {"DIARIOMESSAGE_DOORS_NEGATIVE2",
             "ha bussato a tutte le porte segrete, ma nessuna si è aperta."},

            {"DIARIOMESSAGE_CHAT_POSITIVE1",
             "ha tenuto banco in salotto con una chiacchierata brillante."},
            {"DIARIOMESSAGE_CHAT_POSITIVE2",
             "ha conquistato tutti con la battuta giusta al momento giusto."},
            {"DIARIOMESSAGE_CHAT_NEGATIVE1", "ha perso il filo del discorso a metà di una frase."},
            {"DIARIOMESSAGE_CHAT_NEGATIVE2",
             "ha parlato tutta la sera, ma nessuno ha ascoltato una parola."},

            {"DIARIOMESSAGE_FASHION_POSITIVE1",
             "ha sfoggiato un look da copertina e ha fatto girare tutte le teste."},
            {"DIARIOMESSAGE_FASHION_POSITIVE2",
             "ha abbinato i colori alla perfezione: icona di stile della settimana."},
            {"DIARIOMESSAGE_FASHION_NEGATIVE1",
             "ha indossato calzini a righe con le infradito: disastro di stile."},
            {"DIARIOMESSAGE_FASHION_NEGATIVE2",
             "ha sbagliato tutti gli abbinamenti e il pubblico ha riso parecchio."},

            {"DIARIOMESSAGE_DINNER_POSITIVE1",
             "ha servito una cena perfetta e tutti hanno chiesto il bis."},
            {"DIARIOMESSAGE_DINNER_POSITIVE2",
             "ha portato i piatti in tavola senza farne cadere nemmeno uno."},
            {"DIARIOMESSAGE_DINNER_NEGATIVE1", "ha rovesciato la pasta sul tappeto del soggiorno."},
            {"DIARIOMESSAGE_DINNER_NEGATIVE2",
             "ha servito il dolce al posto dell'antipasto e ha lasciato tutti a digiuno."},

            {"DIARIOMESSAGE_WINK_POSITIVE1",
             "ha fatto l'occhiolino giusto alla persona giusta: scintille in giardino."},
            {"DIARIOMESSAGE_WINK_POSITIVE2",
             "ha flirtato con grande stile e ora tutta la Casa ne parla."},
            {"DIARIOMESSAGE_WINK_NEGATIVE1",
             "ha provato a flirtare, ma in cambio ha ricevuto solo una smorfia."},
            {"DIARIOMESSAGE_WINK_NEGATIVE2",
             "ha sbagliato occhiolino e ha fatto arrabbiare mezza Casa."},

            {"OPPONENT_ELIMINATED", "ha lasciato la Casa: il pubblico ha deciso."},
            {"USER_NOMINATED",
             "Sei in nomination! Il pubblico ti tiene d'occhio: risali in classifica per "
             "salvarti."},

            {"USER_NOMINATED_ALERTTITLE", "Sei in nomination!"},
            {"USER_NOMINATED_ALERTMESSAGE",
             "Il pubblico ti ha messo in nomination: al prossimo verdetto rischi l'eliminazione. "
             "Gioca e resta in alto nella classifica!"},
            {"USER_ELIMINATED_ALERTTITLE", "Eliminazione"},
            {"USER_ELIMINATED_ALERTMESSAGE",
             "Il pubblico ha deciso: la tua avventura nella Casa del Quivera finisce qui."},
            {"GAMEWILLEND_ALERTTITLE", "Ultimo giorno!"},
            {"GAMEWILLEND_ALERTMESSAGE",
             "Oggi è l'ultimo giorno dell'edizione: gioca le tue ultime carte per arrivare in cima "
             "alla classifica!"},
            {"GAMEENDED_ALERTTITLE", "Edizione conclusa"},
            {"GAMEENDED_ALERTMESSAGE",
             "Le porte della Casa si chiudono: scopri com'è andata a finire."},

            {"NO_ENERGY_TITLE", "Energia esaurita"},
            {"NO_ENERGY_MESSAGE",
             "Non hai abbastanza energia per questa attività. Vuoi ricaricarla?"},
            {"NOT_ENOUGH_COINS_TITLE", "VUZavud insufficienti"},
            {"NOT_ENOUGH_COINS_MESSAGE",
             "Non hai abbastanza VUZavud per la ricarica. Vuoi acquistarne altri?"},

            {"NOTIFICATION_FOR_LAZY",
             "Il pubblico si sta dimenticando di te: rientra nella Casa del Quivera e fatti "
             "notare!"},
            // Without a gendered word, so the Italian table's masculine reminder never reaches her.
            {"NOTIFICATION_FOR_LAZY_F",
             "Il pubblico si sta dimenticando di te: rientra nella Casa del Quivera e fatti "
             "notare!"},
            {"NOTIFICATION_FOR_NOMINATED",
             "Sei in nomination! Rientra nella Casa e risali la classifica prima che sia troppo "
             "tardi."},

            {"memory",
             "Le carte sono coperte: toccane due per girarle.\n"
             "Se mostrano lo stesso simbolo restano scoperte, altrimenti si richiudono.\n"
             "Trova tutte le coppie prima che finisca il tempo per passare al livello successivo."},
            {"doors",
             "Guarda bene: alcune porte si aprono per un attimo e mostrano i volti dei "
             "concorrenti.\n"
             "Quando si richiudono, apri proprio quelle porte prima che scada il tempo.\n"
             "A volte i volti appaiono uno dopo l'altro: allora vanno ritrovati nello stesso "
             "ordine.\n"
             "Una porta vuota o un volto fuori ordine, e la partita finisce."},
            {"chat",
             "Il concorrente ti parla a simboli: i messaggi compaiono uno dopo l'altro nel suo "
             "fumetto.\n"
             "Poi tocca a te: rispondi toccando gli stessi simboli nello stesso ordine.\n"
             "Ogni conversazione è più lunga della precedente. Un simbolo sbagliato chiude la "
             "chiacchierata."},
            {"fashion",
             "I gettoni dei vestiti cadono e si ammucchiano sullo schermo.\n"
             "Il fumetto ti chiede un colore, un capo o un capo di un certo colore: tocca i "
             "gettoni giusti.\n"
             "Soddisfa tutte le richieste prima che scada il tempo per salire di livello. Un "
             "gettone sbagliato ti costa caro!"},
            {"dinner",
             "I piatti scorrono sul nastro e gli ospiti si siedono a tavola.\n"
             "Ogni ospite mostra nel fumetto il piatto che vuole: trascinalo dal nastro fino a "
             "lui.\n"
             "Sbrigati: la pazienza cala secondo dopo secondo. Un piatto sbagliato o un ospite "
             "spazientito, e la cena finisce."},
            {"wink",
             "I volti cambiano espressione di continuo.\n"
             "Tocca ogni volto mentre fa l'occhiolino, ma non toccare mai quelli imbronciati.\n"
             "Prima che scada il tempo, riempi la barra fino al segno dell'obiettivo per superare "
             "il livello."},
        }};
    // The reference stays valid until the program's statics are destroyed, so callers can keep it
    // instead of copying the whole map. The table is const: a lookup goes through find or at,
    // since operator[] would have to insert a missing key and does not compile here. Keys are
    // case-sensitive, so the instructions under "memory" are apart from the DIARIOMESSAGE_MEMORY
    // texts. The Italian table carries three of these keys and leans on this one for the rest, so
    // a key dropped here, such as NO_ENERGY_TITLE, is left with no text in either language.
    return table;
}

}  // namespace quivera
