ov_date_string_formats.yymmdd = 'yy/mm/dd';
