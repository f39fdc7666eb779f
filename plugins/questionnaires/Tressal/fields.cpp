#include "fields.h"

#include <cstring>
#include <deque>
#include <string>

namespace tressal {

namespace {

const std::vector<Option> kYesNo(int yes, int no) {
    return {{yes, "Да"}, {no, "Нет"}};
}

const AddressParams kLegal{"CountryLegal",   "AddressLegal",  "IndexLegal",      "AreaLegal",   "RegionLegal",
                           "TypeLocalLegal", "LocalityLegal", "TypeStreetLegal", "StreetLegal", "HouseLegal",
                           "HousingLegal",   "TypeFlatLegal", "FlatLegal"};
const AddressParams kMng{"MngCountry",   "MngAddress",  "MngIndex",      "MngArea",   "MngRegion",
                         "MngTypeLocal", "MngLocality", "MngTypeStreet", "MngStreet", "MngHouse",
                         "MngHousing",   "MngTypeFlat", "MngFlat"};
const AddressParams kHead{"CountryAdrD",   "AddressD",  "IndexD",      "AreaD",   "RegoinD",
                          "TypeLocalityD", "LocalityD", "TypeStreetD", "StreetD", "HouseD",
                          "HousingD",      "TypeFlatD", "FlatD"};
const AddressParams kAccountant{"CountryAdrB", "AddressB",  "IndexB",      "AreaB",   "RegoinB",
                                "TypeLocalB",  "LocalityB", "TypeStreetB", "StreetB", "HouseB",
                                "HousingB",    "TypeFlatB", "FlatB"};

// A parameter's name made of a stem and a block's suffix, kept in place: the
// fields keep the names by pointer.
const char* ParamName(const char* stem, const char* suffix) {
    static std::deque<std::string> names;
    names.push_back(std::string(stem) + suffix);
    return names.back().c_str();
}

// The three kinds of premises: own, leased, lease date, lessor, areas, address.
void Premises(std::vector<Field>& f, const char* group, const char* suffix, int own, int lease, int date,
              int lessor, int s1, int s2, int address) {
    auto name = [suffix](const char* stem) { return ParamName(stem, suffix); };
    f.push_back({name("Own"), own, Kind::Check, group});
    f.push_back({name("Lease"), lease, Kind::Check, "Арендуемые"});
    f.push_back({name("Date"), date, Kind::Date, "Срок аренды до:"});
    f.push_back({name("Arend"), lessor, Kind::Text, "Арендодатель:"});
    f.push_back({name("S1"), s1, Kind::Number, "Площадь собственных, кв.м:"});
    f.push_back({name("S2"), s2, Kind::Number, "Площадь арендуемых, кв.м:"});
    f.push_back({name("Address"), address, Kind::Text, "Адрес:"});
}

std::vector<Field> Organization() {
    std::vector<Field> f = {
        {"#Note1518", 1518, Kind::Note, "(пример (можно без кавычек): ЗИМА-ЛЕТО):"},
        {"ClientName", 1037, Kind::Text, "Наименование"},
        {"LegalClientNameAn", 1486, Kind::Code, "Организационно-правовая форма", {}, nullptr, 487},
        {"LegalClientNameOth", 1575, Kind::Check, "иная"},
        {"LegalClientName", 1442, Kind::Text, "Иная форма:"},
        {"#Note1431", 1431, Kind::Note,
         "(пример, Совместное белорусско-австрийское общество с ограниченной ответственностью):"},
        {"UNN", 1003, Kind::Text, "УНП:"},
        {"DateForm", 1119, Kind::Date, "Дата:"},
        {"URL", 1238, Kind::Text, "Адрес сайта:"},
        {"AddressLegal", 1550, Kind::Address, "Юридический адрес:", {}, nullptr, 0, &kLegal},
        {"Tel1", 1006, Kind::Tel, "Тел. №1:", {}, nullptr, 0, nullptr, nullptr, 1009},
        {"Tel2", 1007, Kind::Tel, "Тел. №2:", {}, nullptr, 0, nullptr, nullptr, 1010},
        {"Tel3", 1008, Kind::Tel, "Тел. №3:", {}, nullptr, 0, nullptr, nullptr, 1011},
        {"Oper1", 1009, Kind::Oper, "Оператор тел. №1:"},
        {"Oper2", 1010, Kind::Oper, "Оператор тел. №2:"},
        {"Oper3", 1011, Kind::Oper, "Оператор тел. №3:"},
        {"Fax", 1012, Kind::Text, "Факс:"},
        {"FirstRegDate", 1013, Kind::Date, "Дата первоначальной регистрации:"},
        {"StartWorkDate", 1014, Kind::Date, "Дата начала хозяйственной деятельности:"},
        {"Fund1", 1015, Kind::Amount, "Объявленный уставный фонд:"},
        {"Fund1Val", 1016, Kind::Code, "Валюта объявленного уставного фонда:", {}, nullptr, -1},
        {"#Words1", 1017, Kind::Words, "", {}, nullptr, 0, nullptr, "Fund1"},
        {"Fund2", 1018, Kind::Amount, "Сформированный уставный фонд:"},
        {"Fund2Val", 1019, Kind::Code, "Валюта сформированного уставного фонда:", {}, nullptr, -1},
        {"#Words2", 1020, Kind::Words, "", {}, nullptr, 0, nullptr, "Fund2"},
        {"_TableFund", 1021, Kind::Table, "Распределение уставного фонда"},
        {"CountPrevYear", 1025, Kind::Number, "За предыдущий год:"},
        {"CountCurYear", 1026, Kind::Number, "В текущем году:"},
        {"RepMsFO", 1027, Kind::Radio, "Имеет ли предприятие отчетность в соответствии с МСФО",
         kYesNo(1027, 1028), "A"},
    };
    Premises(f, "Офисные помещения: собственные", "Office", 1231, 1233, 1032, 1033, 1034, 1035, 1036);
    Premises(f, "Производственные помещения: собственные", "Indust", 1234, 1235, 1039, 1040, 1041, 1042,
             1043);
    Premises(f, "Складские помещения: собственные", "Cellarage", 1236, 1237, 1046, 1047, 1048, 1049, 1050);
    const std::vector<Field> rest = {
        {"Filial", 1063, Kind::Text, "Филиалы, представительства"},
        {"HaveTaking", 1178, Kind::Flag,
         "Сведения о поступлениях на счета в других банках за последние 6 полных месяцев (от даты "
         "предоставления настоящей анкеты)",
         kYesNo(1178, 1075)},
        {"_TableTaking", 1051, Kind::Table, "", {}, nullptr, 0, nullptr, "HaveTaking"},
        {"#Help1271", 1271, Kind::Help},
        {"Vzaimosviaz", 1060, Kind::Radio,
         "Входит ли предприятие в группу взаимосвязанных компаний (должников)", kYesNo(1060, 1061), "E"},
        {"VzaimosviazStr", 1062, Kind::Text, "Структура группы:"},
        {"#Help1272", 1272, Kind::Help},
        {"Insider", 1064, Kind::Radio, "Являетесь ли инсайдером по отношению к банку", kYesNo(1064, 1065),
         "F"},
        {"InsiderStr", 1066, Kind::Text, "Если \"да\", поясните"},
        {"MngName", 1264, Kind::Text, "Управляющая организация: полное наименование:"},
        {"MngUNP", 1273, Kind::Text, "УНП управляющей организации:"},
        {"MngAddress",
         1265,
         Kind::Address,
         "Юридический адрес управляющей организации:",
         {},
         nullptr,
         0,
         &kMng},
        {"MngTel1",
         1022,
         Kind::Tel,
         "Тел. №1 управляющей организации:",
         {},
         nullptr,
         0,
         nullptr,
         nullptr,
         1023},
        {"MngTel2",
         1024,
         Kind::Tel,
         "Тел. №2 управляющей организации:",
         {},
         nullptr,
         0,
         nullptr,
         nullptr,
         1029},
        {"MngOper1", 1023, Kind::Oper, "Оператор тел. №1:"},
        {"MngOper2", 1029, Kind::Oper, "Оператор тел. №2:"},
    };
    f.insert(f.end(), rest.begin(), rest.end());
    return f;
}

// The controls of a key person's name, citizenship, address, telephones and
// document.
struct PersonIds {
    int lastName, name, secondName, country, address;
    int tel1, tel2, tel3, oper1, oper2, oper3;
    int series, number, personal, given, issuer, birthday;
};

// A key person's block from the surname to the birthday, the parameters
// ending in the person's suffix ("D" the head, "B" the chief accountant).
void KeyPerson(std::vector<Field>& f, const char* suffix, const PersonIds& ids,
               const AddressParams* address) {
    static const char* const tels[3][2] = {{"Tel1", "Тел. №1:"}, {"Tel2", "Тел. №2:"}, {"Tel3", "Тел. №3:"}};
    static const char* const opers[3][2] = {
        {"Oper1", "Оператор тел. №1:"}, {"Oper2", "Оператор тел. №2:"}, {"Oper3", "Оператор тел. №3:"}};
    const int telIds[3] = {ids.tel1, ids.tel2, ids.tel3}, operIds[3] = {ids.oper1, ids.oper2, ids.oper3};
    auto name = [suffix](const char* stem) { return ParamName(stem, suffix); };
    f.push_back({name("LastName"), ids.lastName, Kind::Text, "Фамилия:"});
    f.push_back({name("Name"), ids.name, Kind::Text, "Имя:"});
    f.push_back({name("SecondName"), ids.secondName, Kind::Text, "Отчество:"});
    f.push_back({name("Country"), ids.country, Kind::Code, "Гражданство:", {}, nullptr, 18});
    f.push_back({name("Address"), ids.address, Kind::Address, "Адрес:", {}, nullptr, 0, address});
    for (int i = 0; i < 3; ++i) {
        Field tel{name(tels[i][0]), telIds[i], Kind::Tel, tels[i][1]};
        tel.oper = operIds[i];
        f.push_back(tel);
    }
    for (int i = 0; i < 3; ++i)
        f.push_back({name(opers[i][0]), operIds[i], Kind::Oper, opers[i][1]});
    f.push_back({name("Series"), ids.series, Kind::Series, "Серия:"});
    f.push_back({name("Number"), ids.number, Kind::Digits, "Номер:"});
    f.push_back({name("PersonalNumber"), ids.personal, Kind::Text, "Личный номер:"});
    f.push_back({name("DateRet"), ids.given, Kind::Date, "Дата выдачи:"});
    f.push_back({name("KemVidan"), ids.issuer, Kind::Text, "Кем выдан:"});
    f.push_back({name("Birthday"), ids.birthday, Kind::Date, "Дата рождения:"});
}

std::vector<Field> MainFaces() {
    const std::vector<Option> education[2] = {
        {{1084, "Среднее"}, {1028, "Средне специальное"}, {1038, "Высшее"}},
        {{1112, "Среднее"}, {1045, "Средне специальное"}, {1061, "Высшее"}}};
    std::vector<Field> f = {
        {"WhoD",
         1266,
         Kind::Radio,
         "Сведения о",
         {{1266, "руководителе предприятия"},
          {1065, "Управляющем"},
          {1166, "руководителе Управляющей организации"}}},
    };
    KeyPerson(f, "D",
              {1067, 1068, 1069, 1070, 1559, 1072, 1074, 1076, 1073, 1075, 1077, 1078, 1079, 1080, 1081, 1082,
               1083},
              &kHead);
    const std::vector<Field> head = {
        {"IPReqs", 1267, Kind::Text,
         "Реквизиты свидетельства о регистрации в качестве ИП (для Управляющего)"},
        {"EducationD", 1084, Kind::Radio, "Образование", education[0], "G"},
        {"InstitutD", 1085, Kind::Text, "Учебное заведение:"},
        {"VipuskD", 1086, Kind::Number, "Год окончания:"},
        {"PositionD", 1089, Kind::Text, "Текущая должность:"},
        {"DateNaznachD", 1120, Kind::Date, "Дата назначения на должность:"},
        {"Expirience1D", 1087, Kind::Number, "Общий стаж:"},
        {"Expirience2D", 1088, Kind::Number, "Опыт в данной отрасли:"},
        {"_TableOrganizD", 1090, Kind::Table, "Участие в других предприятиях"},
        {"HaveB", 1505, Kind::Flag, "Сведения о главном бухгалтере", kYesNo(1505, 1091)},
    };
    f.insert(f.end(), head.begin(), head.end());
    KeyPerson(f, "B",
              {1094, 1095, 1096, 1097, 1563, 1099, 1102, 1104, 1101, 1103, 1105, 1106, 1107, 1108, 1109, 1111,
               1110},
              &kAccountant);
    const std::vector<Field> rest = {
        {"EducationB", 1112, Kind::Radio, "Образование", education[1], "H"},
        {"InstitutB", 1113, Kind::Text, "Учебное заведение:"},
        {"VipuskB", 1114, Kind::Number, "Год окончания:"},
        {"Expirience1B", 1116, Kind::Number, "Общий стаж:"},
        {"Expirience2B", 1117, Kind::Number, "Опыт в данной отрасли:"},
        {"_TableOrganizB", 1118, Kind::Table, "Участие в других предприятиях"},
        {"ReshenieObObraz", 1121, Kind::Text, "Решение об образовании исполнительных органов:"},
        {"PrikazNaDolznost", 1122, Kind::Text, "Копия приказа о вступлении в должность руководителя:"},
        {"TrudovojDogovor", 1123, Kind::Text, "Трудовой договор (контракт) с руководителем:"},
        {"_TableContactFace", 1260, Kind::Table, "Контактные лица"},
    };
    f.insert(f.end(), rest.begin(), rest.end());
    return f;
}

std::vector<Field> Activity() {
    return {
        {"#Note", 0, Kind::Note, "Возможно предоставление информации данного раздела в виде бизнес-плана"},
        {"HistoryOrganization", 1124, Kind::Text,
         "История организации, сведения о реорганизациях, изменениях в характере деятельности:"},
        {"MainKindActivity", 1125, Kind::Text, "Основные виды деятельности, в % по видам:"},
        {"License", 1126, Kind::Radio, "Подлежит ли деятельность предприятия лицензированию",
         kYesNo(1126, 1028), "I"},
        {"_TableLicense",
         1127,
         Kind::Table,
         "Если \"да\", заполните следующую таблицу:",
         {},
         nullptr,
         0,
         nullptr,
         "License"},
        {"EcoSertRadio", 1128, Kind::Answer,
         "Наличие международных экологических сертификатов у компании (ISO, HACCP, OHSAS)",
         kYesNo(1128, 1029)},
        {"EcoSert", 1159, Kind::Text, "Если \"да\", укажите каких…"},
        {"_TableProduction", 1133, Kind::Activity,
         "1. Производство продукции и выполненные работы, услуги в том числе  промышленного характера"},
        {"HaveCapacity", 1261, Kind::Flag, "2. Производственные мощности в абсолютном выражении",
         kYesNo(1261, 1166)},
        {"_TableCapacity", 1138, Kind::Activity, "", {}, nullptr, 0, nullptr, "HaveCapacity"},
        {"HaveTrade", 1262, Kind::Flag, "3. Торговая деятельность", kYesNo(1262, 1173)},
        {"#Trade", 1142, Kind::Activity, "", {}, nullptr, 0, nullptr, "HaveTrade"},
        {"HaveTransfer", 1263, Kind::Flag, "4. Грузовые/пассажирские перевозки", kYesNo(1263, 1174)},
        {"#Transfer", 1143, Kind::Activity, "", {}, nullptr, 0, nullptr, "HaveTransfer"},
        {"HaveBuilding", 1264, Kind::Flag, "5. Строительство", kYesNo(1264, 1175)},
        {"_TableBuilding", 1145, Kind::Activity, "", {}, nullptr, 0, nullptr, "HaveBuilding"},
        {"MarketPerfomance", 1146, Kind::Text,
         "Краткая характеристика рынка продаж (тенденции развития рынка и т.п.):"},
        {"#Sales", 1147, Kind::Activity, "Структура продаж по рынкам сбыта"},
        {"MarketShare",
         1148,
         Kind::Radio,
         "Доля компании на рынке по оценке менеджмента предприятия",
         {{1148, "лидирующая позиция, крупный игрок на рынке"},
          {1038, "средний игрок на рынке"},
          {1045, "мелкий игрок на рынке"},
          {1061, "доля не определена"}},
         "J"},
        {"BigPlayer", 1149, Kind::Number, "Крупный игрок:"},
        {"BigPlayerPerCent", 1150, Kind::Number, "Доля, %:"},
        {"MiddlePlayer", 1151, Kind::Text, "Средний игрок:"},
        {"MiddlePlayerPerCent", 1152, Kind::Number, "Доля, %:"},
        {"LittlePlayer", 1153, Kind::Text, "Мелкий игрок:"},
        {"LittlePlayerPerCent", 1154, Kind::Number, "Доля, %:"},
        {"MarketShareComment", 1155, Kind::Text, "Комментарий:"},
        {"InfoRival", 1156, Kind::Text, "Сведения о конкурентах, конкурентные преимущества компании:"},
        {"WearPercent", 1293, Kind::Number,
         "а) Укажите степень износа (в %) основных средств на последнюю отчетную дату:"},
        {"_TableInvestment", 1161, Kind::Activity,
         "б) Укажите фактические и планируемые инвестиционные вложения  на ближайшие 2 года от последней "
         "отчетной даты (в BYR, млн. (до деноминации) или в BYN, тыс. (после деноминации)):"},
        {"Perspective", 1157, Kind::Text, "Перспективы (стратегия) развития предприятия"},
        {"_TableSupplier", 1158, Kind::Activity,
         "Основные поставщики (указывается не менее 3 крупнейших поставщиков в общем объеме поставок)"},
        {"CountSupplier", 1163, Kind::Number, "Общее количество поставщиков:"},
        {"TermPay", 1269, Kind::Text, "Типовые условия расчетов:"},
        {"ProblemSupplier", 1167, Kind::Radio,
         "Испытывает ли предприятие трудности с приобретением основного сырья:", kYesNo(1167, 1168), "L"},
        {"WeightProduct", 1169, Kind::Number, "Удельный вес импортного сырья:"},
        {"MainSpeicesProduct", 1170, Kind::Text,
         "Основные виды сырья их доли в составе затрат на сырье, материалы:"},
        {"_TableBuyer", 1171, Kind::Activity,
         "Основные покупатели (указывается не менее 3 крупнейших покупателей в общем объеме выручки)"},
        {"CountBuyer", 1172, Kind::Number, "Общее количество покупателей:"},
        {"TermPayBuyer", 1270, Kind::Text, "Типовые условия расчетов:"},
        {"ProblemBuyer", 1176, Kind::Radio,
         "Испытывает ли предприятие трудности с реализацией продукции:", kYesNo(1176, 1177), "M"},
        {"DangerRadio", 1178, Kind::Answer,
         "Эксплуатирует ли компания опасные производственные объекты (в соответствии с Законом РЕСПУБЛИКИ "
         "БЕЛАРУСЬ 10 января 2000 г. N 363-З О ПРОМЫШЛЕННОЙ БЕЗОПАСНОСТИ ОПАСНЫХ ПРОИЗВОДСТВЕННЫХ ОБЪЕКТОВ)",
         kYesNo(1178, 1179)},
        {"#Note", 1289, Kind::Note,
         "Применялись ли к компании за последний год штрафы или санкции за нарушение правил эксплуатации"},
        {"#Note", 1290, Kind::Note,
         "опасных производственных объектов или за причинение вреда окружающей среде?"},
        {"DangerFineRadio", 1182, Kind::Answer, "", kYesNo(1182, 1183)},
        {"#Note", 1291, Kind::Note,
         "Если \"да\", указать размер штрафов за последний год и/или характер примененных санкций:"},
        {"DangerFine", 1272, Kind::Text, ""},
        {"InLawRadio", 1180, Kind::Answer,
         "Соответствует ли деятельность компании национальному законодательству в области охраны окружающей "
         "среды и охраны труда",
         kYesNo(1180, 1181)},
        {"InLaw", 1273, Kind::Text, "Пояснение:"},
    };
}

std::vector<Field> Additional() {
    return {
        {"_TableSponsorship", 1178, Kind::Table,
         "Имеются ли поручительства за кого-либо:", kYesNo(1259, 1065)},
        {"AmountDeposit", 1183, Kind::Text, "Предоставление залога за кого-либо, сумма:"},
        {"_TableCardIndex", 1184, Kind::Table,
         "Имеется ли картотека по счетам, открытым в других банках:", kYesNo(1257, 1175)},
        {"_TableOverdraft", 1191, Kind::Table,
         "Имеется ли просроченная задолженность по кредитам и/или процентам в других банках/лизинговых "
         "компаниях за последние 18 месяцев длительностью более 30 дней:",
         kYesNo(1258, 1177)},
        {"ReshenieSuda",
         1195,
         Kind::Radio,
         "Имеются  ли решения суда, которые Ваше предприятие не исполнили?",
         {{1195, "Имеются"}, {1028, "Не имеются"}},
         "O"},
        {"ReshenieSudaDet", 1262, Kind::Text, "Пояснение:"},
        {"HaveIsk",
         1196,
         Kind::Radio,
         "Предъявлены ли к  Вашему предприятию иски в порядке гражданского производства?",
         {{1196, "Предъявлены"}, {1045, "Не предъявлены"}},
         "P"},
        {"HaveIskDet", 1263, Kind::Text, "Пояснение:"},
        {"KolPogashKred",
         1197,
         Kind::Radio,
         "Количество полностью погашенных кредитов/выплаченных лизинговых контрактов в других "
         "банках/лизинговых "
         "компаниях:",
         {{1197, "Не было"}, {1038, " 1- 2"}, {1061, "3 и более"}},
         "Q"},
        {"FactSpis", 1198, Kind::Radio,
         "Имелись ли факты списания (прощения), реструктуризации и/или пролонгации задолженности по "
         "кредиту/лизингу за последние 18 месяцев?",
         kYesNo(1198, 1166), "R"},
        {"HaveZadolg", 1199, Kind::Radio,
         "Имеется ли на дату оформления анкеты задолженность по уплате обязательных платежей в бюджет "
         "(налоги, "
         "таможенные сборы, взносы в ФСЗН и др.) длительностью более 30 дней?",
         kYesNo(1199, 1174), "S"},
        {"CountPageAttach", 1200, Kind::Number, "Количество листов приложения:"},
        {"FIOForCall", 1201, Kind::Text, "С кем связаться в случае необходимости: Ф.И.О.:"},
        {"TelephoneForCall", 1202, Kind::Tel, "№ телефона:"},
        {"#Note", 0, Kind::Note, "ДЛЯ ЗАЯВИТЕЛЯ"},
        {"#Note", 0, Kind::Note,
         "Банк гарантирует конфиденциальность полученной информации и ее использование исключительно для "
         "принятия решения по кредитной заявке."},
        {"#Note", 0, Kind::Note, "Банк вправе запросить у заявителя дополнительную информацию."},
        {"#Note", 0, Kind::Note, "Заявитель согласен на посещение предприятия кредитным работником банка."},
        {"#Note", 0, Kind::Note,
         "Заявитель предупрежден об ответственности за предоставление недостоверных документов и сведений."},
        {"#Note", 0, Kind::Note,
         "Заявитель согласен на ознакомление вышестоящей организации группы банка с предоставленной "
         "информацией на условиях конфиденциальности."},
        {"#Note", 0, Kind::Note,
         "Заявитель уведомлен о валютном риске при получении финансирования в валюте, отличной от валюты "
         "выручки."},
        {"#Note", 1272, Kind::Note,
         "Заявитель подтверждает, что полностью ознакомился с содержанием анкеты, вся приведенная выше "
         "информация является подлинной, соответствует истинным фактам и выражает согласие на проведение "
         "дальнейшего анализа предприятия."},
    };
}

} // namespace

int AddressButton(const Field& field) {
    return std::strcmp(field.param, "MngAddress") == 0 ? 1553 : field.id + 1;
}

const std::vector<Field>& PageFields(int page) {
    static const std::vector<Field> pages[4] = {Organization(), MainFaces(), Activity(), Additional()};
    return pages[page < 0 || page > 3 ? 0 : page];
}

const Field* FindField(const char* param, int* page) {
    for (int p = 0; p < 4; ++p)
        for (const Field& f : PageFields(p))
            if (std::strcmp(f.param, param) == 0) {
                if (page) *page = p;
                return &f;
            }
    return nullptr;
}

int GetMobileOperator(const CString& phone) {
    const int at = phone.Find("+375 ");
    const CString code = phone.Mid(at >= 0 ? at + 5 : 4, 3);
    auto any = [&](std::initializer_list<const char*> parts, bool exact) {
        for (const char* p : parts)
            if (exact ? code == p : code.Find(p) >= 0) return true;
        return false;
    };
    if (any({"292", "295", "297", "298"}, true) || any({"33"}, false)) return 0;
    if (any({"291", "293", "296", "299"}, true) || any({"44"}, false)) return 1;
    if (any({"25"}, false)) return 2;
    if (any({"294"}, false)) return 3;
    if (any({"15", "16", "17", "21", "22", "23"}, false)) return 4;
    return -1;
}

const char* OperatorName(int oper) {
    static const char* const names[] = {"МТС", "Velcom", "Life", "DIALLOG", "Городской"};
    return oper >= 0 && oper < 5 ? names[oper] : "";
}

} // namespace tressal
