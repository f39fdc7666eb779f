/* The exchange of a list of codes under its exported name. */
"_DDX_TypeCode@12" = EbrinthalTypeCodeExchange;
